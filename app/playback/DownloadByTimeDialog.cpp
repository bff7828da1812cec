#include "playback/DownloadByTimeDialog.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/TabLeavingEdit.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Record times as the playback page reads them: the low 32 bits, unsigned.
QDateTime localRecordTime(int64_t seconds)
{
  return QDateTime::fromSecsSinceEpoch(static_cast<uint32_t>(seconds));
}

QToolButton* rangeDialogButton(const QString& text, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(text);
  // 85 pixels wide, or as wide as the skin's padding needs for the text
  // (translations run longer), so that no label is cut.
  button->ensurePolished();
  button->setFixedSize(qMax(85, button->sizeHint().width()), 25);
  return button;
}

}  // namespace

CDownloadByTimeDialog::CDownloadByTimeDialog(const Tarsk_RecordInfo* record, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint),
      m_beginEdit(new CTabLeavingDateTimeEdit(QDateTime(), this)),
      m_endEdit(new CTabLeavingDateTimeEdit(QDateTime(), this)),
      m_downloadButton(rangeDialogButton(tr("Download"), this)),
      m_cancelButton(rangeDialogButton(tr("Cancel"), this)),
      m_record(record)
{
  auto* grid = new QGridLayout(this);
  grid->setSpacing(4);
  grid->setContentsMargins(10, 25, 10, 10);
  grid->addWidget(new QLabel(tr("begin time:"), this), 0, 0);
  grid->addWidget(m_beginEdit, 0, 1);
  grid->addWidget(new QLabel(tr("end time:"), this), 1, 0);
  grid->addWidget(m_endEdit, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  buttons->addWidget(m_downloadButton);
  buttons->addWidget(m_cancelButton);
  grid->addLayout(buttons, 2, 1);
  m_beginEdit->setDateTime(localRecordTime(m_record->BeginTime));
  m_endEdit->setDateTime(localRecordTime(m_record->EndTime));
  connect(m_downloadButton, &QToolButton::clicked, this, &CDownloadByTimeDialog::onOK);
  connect(m_cancelButton, &QToolButton::clicked, this, &CDownloadByTimeDialog::onCancel);
}

QDateTime CDownloadByTimeDialog::beginDateTime() const
{
  return m_beginEdit->dateTime();
}

QDateTime CDownloadByTimeDialog::endDateTime() const
{
  return m_endEdit->dateTime();
}

void CDownloadByTimeDialog::onOK()
{
  // Moving the focus makes the edit that has it take over what is being typed.
  if (m_beginEdit->hasFocus())
    m_endEdit->setFocus();
  else
    m_beginEdit->setFocus();
  const qint64 begin = beginDateTime().toSecsSinceEpoch();
  const qint64 end = endDateTime().toSecsSinceEpoch();
  if (begin < localRecordTime(m_record->BeginTime).toSecsSinceEpoch()) {
    FancyMessageBox::showMessage(tr("begin time less than record begin time, please reset begin time"));
    return;
  }
  if (end > localRecordTime(m_record->EndTime).toSecsSinceEpoch()) {
    FancyMessageBox::showMessage(tr("end time more than record end time, please reset end time"));
    return;
  }
  // A reversed range would download nothing and report nothing.
  if (begin > end) {
    FancyMessageBox::showMessage(tr("begin time more than end time, please reset begin time"));
    return;
  }
  accept();
}

void CDownloadByTimeDialog::onCancel()
{
  close();
}
