/*
 * Carries one save at a time from a dialog to the core and back. setupCopy takes over the record
 * and clears the way, the derived dialog fills outgoingRecord and calls send, and takeResult or
 * finish ends the wait when the answer comes. m_saving ties these together: it is set from send
 * until the result or the next setup, and OK is disabled as long as it is. The rest checks and
 * writes text fields and builds the widgets the derived forms are made of.
 */
#include "UserManagerDialog.h"

#include "AuthorityList.h"
#include "TarskClient.h"
#include "gateway/FixedText.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace user_manager_dialog {

constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;

}  // namespace user_manager_dialog

CUserManagerDialog::CUserManagerDialog(QWidget* parent, const QString& objectName, const QSize& size)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_chrome(new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true))
{
  setObjectName(objectName);
  resize(size);
  // Once: the operator may move it, and it opens where it was left.
  CDesktopPlacement::centre(this);
  // Until setupCopy sets m_outgoingSize, outgoingRecord still gives null although this buffer
  // exists.
  m_outgoing.reset(kLargestOutgoing);
  hide();
}

// The test looks at the bytes of the local encoding, not at characters. " &ops" is refused because
// trimming puts the & first, while "ops&1" passes; "a.b" is refused wherever the dot stands.
bool CUserManagerDialog::isDeviceName(const QString& typed)
{
  const QByteArray name = typed.trimmed().toLocal8Bit();
  if (name.isEmpty() || name.startsWith('&'))
    return false;
  for (char refused : {'.', '[', ']', '%', '"', '\\'}) {
    if (name.contains(refused))
      return false;
  }
  return true;
}

bool CUserManagerDialog::checkUserName(const QString& typed)
{
  if (isDeviceName(typed))
    return true;
  FancyMessageBox::showMessage(tr("user name can not contain .[ ] %\\  can not begin with &, also can not be empty"));
  return false;
}

bool CUserManagerDialog::checkGroupName(const QString& typed)
{
  if (isDeviceName(typed))
    return true;
  FancyMessageBox::showMessage(
      tr("group name can not contain .[ ] %\\   can not begin with &, also can not be empty"));
  return false;
}

bool CUserManagerDialog::fitsField(const QStringList& texts)
{
  for (const QString& text : texts) {
    // The size counts encoded bytes, and one byte stays free for the terminator: 31 bytes pass, 32
    // do not.
    if (text.toLocal8Bit().size() >= kUserTextWidth) {
      FancyMessageBox::showMessage(tr("The text is too long!"));
      return false;
    }
  }
  return true;
}

void CUserManagerDialog::writeText(char (&field)[kUserTextWidth], const QString& text)
{
  setFixedText(field, kUserTextWidth, text);
}

void CUserManagerDialog::writeTickedRights(const CAuthorityList& list, qint32& count,
                                           char (&names)[kMostRights][kUserTextWidth])
{
  count = 0;
  // count is also the next free slot, so the names lie without gaps even when ticked rows do not.
  // The loop ends when the array is full. Slots past count are not touched, so the caller zeroes
  // the record beforehand.
  for (int row = 0; row < list.rowCount() && count < kMostRights; ++row) {
    if (list.isTicked(row))
      writeText(names[count++], list.deviceName(row));
  }
}

bool CUserManagerDialog::setupCopy(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                                   size_t outgoingSize)
{
  if (!record)
    return false;
  m_deviceId = device;
  m_channel = channel;
  m_configType = type;
  // With any channel but -1 the dialogs that list accounts leave out the one named "default".
  m_hideDefaultUser = channel != -1;
  m_recordCopy.reset(sizeof(_USER_MANAGE_INFO));
  std::memcpy(m_recordCopy.data(), record, sizeof(_USER_MANAGE_INFO));
  // The outgoing record keeps its place for the dialog's life, so that a
  // save still out when the dialog is set up again never reads freed bytes.
  m_outgoing.wipe();
  m_outgoingSize = std::min(outgoingSize, m_outgoing.size());
  // This also gives up waiting for an earlier save: if its result comes before the next OK,
  // takeResult returns false and it is ignored.
  m_saving = false;
  // canSend may still see the combos of the last setup here, so a dialog calls updateOkButton
  // again once it has filled them.
  updateOkButton();
  return true;
}

void CUserManagerDialog::send(int length)
{
  // Set before the call, so that an answer finds the wait already on, however early it comes.
  m_saving = true;
  updateOkButton();
  Tarsk_Client_SetDeviceConfig(int32_t(m_deviceId), m_channel, m_configType, m_outgoing.data(), length);
}

bool CUserManagerDialog::takeResult()
{
  const bool waited = m_saving;
  m_saving = false;
  updateOkButton();
  return waited;
}

// For dialogs that close on success. A result of 0 or less leaves the dialog open with its input,
// and OK works again.
void CUserManagerDialog::finish(EUserOperation operation, int result)
{
  if (!takeResult())
    return;
  FancyMessageBox::showMessage(CUserResultTexts::text(operation, result));
  if (result > 0)
    accept();
}

void CUserManagerDialog::updateOkButton()
{
  // m_ok is null until the derived form has called okCancelRow.
  if (m_ok)
    m_ok->setEnabled(!m_saving && canSend());
}

namespace user_manager_dialog {

QToolButton* makeButton(QWidget* dialog, const QString& text, const QString& name)
{
  auto* button = new QToolButton(dialog);
  // The skin styles the button by this name; the form's name stays findable.
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setAccessibleName(name);
  button->setText(text);
  // 90 pixels wide at least; wider where a translation needs it.
  button->setMinimumWidth(kButtonWidth);
  button->setFixedHeight(kButtonHeight);
  return button;
}

}  // namespace user_manager_dialog

// Only Cancel is connected here; the derived dialog connects OK to its own slot after building the
// form. Cancel just closes the dialog and does not call back a save that is out.
QHBoxLayout* CUserManagerDialog::okCancelRow(const QString& okText, const QString& okName)
{
  using user_manager_dialog::makeButton;
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  m_ok = makeButton(this, okText.isEmpty() ? tr("OK") : okText, okName);
  m_cancel = makeButton(this, tr("Cancel"), QStringLiteral("toolButtonCancel"));
  connect(m_cancel, &QToolButton::clicked, this, &QDialog::reject);
  row->addWidget(m_ok);
  row->addWidget(m_cancel);
  return row;
}

QLabel* CUserManagerDialog::makeLabel(const QString& text, const char* name)
{
  auto* label = new QLabel(text, this);
  label->setObjectName(QLatin1String(name));
  return label;
}

QLineEdit* CUserManagerDialog::makeEdit(const char* name, bool password)
{
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QLatin1String(name));
  if (password)
    edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QComboBox* CUserManagerDialog::makeCombo(const char* name)
{
  auto* combo = new QComboBox(this);
  combo->setObjectName(QLatin1String(name));
  return combo;
}

void CUserManagerDialog::fillGroups(QComboBox* combo) const
{
  // Clearing and adding move the current index, and the handlers would run on a half-filled combo.
  // Callers therefore select an entry and refresh their fields themselves. Entry g is group g of
  // the copy, which the dialogs rely on when they use the combo's index.
  const QSignalBlocker quiet(combo);
  combo->clear();
  const CUserManageRecord record = copy();
  if (!record.data())
    return;
  for (int g = 0; g < record.groupCount(); ++g) {
    const QString name = CUserManageRecord::text(record.group(g).groupName);
    combo->addItem(name, name);
  }
}
