/*
 * Shows three stacked buttons and records which one was clicked. Each button's slot stores its
 * choice and closes the dialog, so the caller reads the result from the stored choice once the
 * dialog has closed.
 */
#include "playback/DownloadByTimeFinishedDialog.h"

#include <QToolButton>
#include <QVBoxLayout>

CDownloadByTimeFinishedDialog::CDownloadByTimeFinishedDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(5);
  layout->setContentsMargins(15, 15, 15, 15);
  const QString texts[] = {tr("Open file path"), tr("Continue download"), tr("Cancel")};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(texts[i]);
    // 155 pixels wide, or as wide as the skin's padding needs for the text.
    button->ensurePolished();
    // With a size hint of 120 the button stays 155 wide; with 180 it grows to 180.
    button->setFixedSize(qMax(155, button->sizeHint().width()), 30);
    layout->addWidget(button);
    m_buttons[i] = button;
  }
  // The array order ties text, slot and enum value together: index 0 is choice 1, and so on.
  connect(m_buttons[0], &QToolButton::clicked, this, &CDownloadByTimeFinishedDialog::onOpenFileBtnClick);
  connect(m_buttons[1], &QToolButton::clicked, this, &CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick);
  connect(m_buttons[2], &QToolButton::clicked, this, &CDownloadByTimeFinishedDialog::onCancel);
}

// Choices start at 1 and the array at 0, so ContinueDownload (2) gives index 1. NoChoice and
// values outside the enum's range give null.
QToolButton* CDownloadByTimeFinishedDialog::button(Choice choice) const
{
  return choice >= OpenFilePath && choice <= Cancel ? m_buttons[choice - 1] : nullptr;
}

// Closing a visible QDialog rejects it, whichever button was used, so the dialog's result code
// cannot tell the choices apart; only the stored choice can.
void CDownloadByTimeFinishedDialog::choose(Choice choice)
{
  m_choice = choice;
  close();
}

void CDownloadByTimeFinishedDialog::onOpenFileBtnClick()
{
  choose(OpenFilePath);
}

void CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick()
{
  choose(ContinueDownload);
}

void CDownloadByTimeFinishedDialog::onCancel()
{
  choose(Cancel);
}
