/*
 * Builds the scheme-name dialog and checks the name both while it is typed and when it is
 * confirmed. Refused characters are stopped by key in the event filter and stripped from the text
 * after an edit, while an empty or taken name is found only in accept, which then leaves the
 * dialog open. getText wraps building, running and reading the dialog in one call.
 */
#include "InputDialog.h"

#include "DecCofingPanel.h"
#include "XmlDecoderPreProgramManager.h"
#include "widgets/MessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The same nine characters stand here as text and below as key codes; a change to one list needs
// the same change in the other.
const QString kRefused = QStringLiteral("\"*/:<>?\\|");
const int kRefusedKeys[] = {Qt::Key_QuoteDbl, Qt::Key_Asterisk, Qt::Key_Slash, Qt::Key_Colon,    Qt::Key_Less,
                            Qt::Key_Greater,  Qt::Key_Question, Qt::Key_Backslash, Qt::Key_Bar};

}  // namespace

CInputDialog::CInputDialog(CDecCofingPanel* page)
    : QDialog(page, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_page(page)
    , m_prompt(new QLabel(this))
    , m_text(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
  setObjectName(QStringLiteral("CInputDialog"));
  setWindowTitle(tr("CInputDialog"));
  resize(180, 85);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  m_prompt->setObjectName(QStringLiteral("lbPrompt"));
  m_prompt->setTextFormat(Qt::PlainText);
  m_text->setObjectName(QStringLiteral("leText"));
  m_ok->setObjectName(QStringLiteral("btnOK"));
  m_cancel->setObjectName(QStringLiteral("btnCancel"));
  grid->addWidget(m_prompt, 0, 0, 1, 2);
  grid->addWidget(m_text, 1, 0, 1, 2);
  grid->addWidget(m_ok, 2, 0);
  grid->addWidget(m_cancel, 2, 1);
  m_prompt->setBuddy(m_text);
  m_ok->setDefault(true);
  // accept is this class's override, so OK closes the dialog only after the name has passed its
  // checks.
  connect(m_ok, &QPushButton::clicked, this, &CInputDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &CInputDialog::reject);
  connect(m_text, &QLineEdit::textEdited, this, &CInputDialog::onTextEdited);
  m_text->installEventFilter(this);
}

// Blocks until the dialog is closed. accepted may be null, but the caller then cannot tell a
// cancel from an OK, as the text is returned for both.
QString CInputDialog::getText(CDecCofingPanel* page, const QString& title, const QString& label,
                              QLineEdit::EchoMode mode, const QString& text, bool* accepted)
{
  CInputDialog dialog(page);
  dialog.setWindowTitle(title);
  dialog.m_prompt->setText(label);
  dialog.m_text->setEchoMode(mode);
  dialog.m_text->setText(text);
  dialog.m_text->selectAll();
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (accepted)
    *accepted = ok;
  return dialog.m_text->text();
}

bool CInputDialog::isAllowed(QChar character)
{
  return !kRefused.contains(character);
}

void CInputDialog::accept()
{
  const QString name = m_text->text();
  if (name.isEmpty()) {
    CMessageBox::warning(this, tr("Prompt"), tr("Scheme name can't be empty"), tr("OK"));
    return;
  }
  // Without a page there is no store to ask, and only the empty name is refused.
  if (m_page && m_page->store()->hasName(name)) {
    CMessageBox::warning(this, tr("Prompt"), tr("Scheme name has existing"), tr("OK"));
    return;
  }
  QDialog::accept();
}

// The nine characters are swallowed as keys; what reaches the field another
// way (a paste, a drop) loses them the same.
bool CInputDialog::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_text && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // A key is refused by its code or by the single character it yields. Returning true ends the
    // event before the field sees it; keys that yield no text, such as the arrows, pass.
    if (std::find(std::begin(kRefusedKeys), std::end(kRefusedKeys), key->key()) != std::end(kRefusedKeys) ||
        (typed.size() == 1 && !isAllowed(typed.front())))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CInputDialog::onTextEdited(const QString& text)
{
  QString kept;
  for (QChar character : text)
    if (isAllowed(character))
      kept.append(character);
  // Clean text is left alone, since setText would clear the field's undo history.
  if (kept == text)
    return;
  // The cursor goes back by the number of characters dropped: pasting "b:c" after "a" gives "ab:c"
  // with the cursor at 4, and "abc" with it at 3.
  const int cursor = m_text->cursorPosition() - (text.size() - kept.size());
  // setText does not emit textEdited, so this slot is not entered again. It moves the cursor to
  // the end, which is why the position is worked out before and set after.
  m_text->setText(kept);
  m_text->setCursorPosition(std::max(0, cursor));
}
