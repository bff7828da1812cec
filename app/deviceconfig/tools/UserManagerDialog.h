// What the five user and group dialogs of the device user page share: the
// frameless chrome, their own copy of the page's user record and the record
// they send, the device's name rule, the check that a text fits its 32-byte
// field, the save through the core and the toast of its result.
//
// The page opens a dialog by setting its title, calling its initDialog and
// running it modally. initDialog copies the page's record (the dialog reads
// only its copy) and zeroes the outgoing record, which the dialog owns: the
// core reads it on its own thread after the save call has returned, so it
// stays unchanged until the result has arrived (OK waits meanwhile). Both
// hold passwords in clear and are wiped when replaced and with the dialog.
#pragma once

#include "AuthorityNames.h"
#include "UserManageRecord.h"
#include "UserResultTexts.h"
#include "WipedBuffer.h"

#include <QDialog>

class CAuthorityList;
class CFramelessDialogChrome;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

class CUserManagerDialog : public QDialog {
  Q_OBJECT

public:
  long deviceId() const { return m_deviceId; }
  int channel() const { return m_channel; }
  int configType() const { return m_configType; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }
  // The record the last OK sent (null before the first setup).
  const char* outgoing() const { return m_outgoing.data(); }
  // Whether a save went and its result has not come.
  bool isSaving() const { return m_saving; }

  // The name rule of the device: trimmed for the test, the name must not be
  // empty, begin with "&" or hold any of . [ ] % " \ .
  static bool isDeviceName(const QString& typed);

protected:
  static constexpr size_t kLargestOutgoing = sizeof(_CONF_MODIFYUSER);

  CUserManagerDialog(QWidget* parent, const QString& objectName, const QSize& size);

  // Stores the pair and type, copies the record and zeroes an outgoing
  // record of outgoingSize bytes; false, with nothing changed, for no record.
  bool setupCopy(long device, int channel, int type, const _USER_MANAGE_INFO* record, size_t outgoingSize);
  CUserManageRecord copy() const { return CUserManageRecord(m_recordCopy.as<_USER_MANAGE_INFO>()); }
  _USER_MANAGE_INFO* copyData() const { return m_recordCopy.as<_USER_MANAGE_INFO>(); }
  template <typename Record>
  Record* outgoingRecord() const
  {
    return m_outgoingSize >= sizeof(Record) ? m_outgoing.as<Record>() : nullptr;
  }

  // The name rule with its toast.
  static bool checkUserName(const QString& typed);
  static bool checkGroupName(const QString& typed);
  // Names and passwords must fit their 32-byte field whole: a cut password
  // is not the one typed and a cut name names another account. Toasts when
  // one does not.
  static bool fitsField(const QStringList& texts);
  // Writes a text into a 32-byte field (memos are cut at a character).
  static void writeText(char (&field)[kUserTextWidth], const QString& text);
  // The device names of the list's ticked rows, in row order, as a record's
  // right count and names.
  static void writeTickedRights(const CAuthorityList& list, qint32& count,
                                char (&names)[kMostRights][kUserTextWidth]);

  // Sends the outgoing record (length bytes) for the dialog's pair and type.
  void send(int length);
  // A save's result: the toast, and above 0 the dialog closes; nothing when
  // the dialog sent nothing.
  void finish(EUserOperation operation, int result);
  // The result came: OK may go again. False when no save of this dialog was
  // out: the hub passes on every user result of the device, and one this
  // dialog did not ask for is none of its business.
  bool takeResult();
  // OK follows whether there is something to send and no save is out.
  void updateOkButton();
  virtual bool canSend() const { return true; }

  // The form's pieces, with the object names the skin and the tests use.
  QLabel* makeLabel(const QString& text, const char* name);
  QLineEdit* makeEdit(const char* name, bool password = false);
  QComboBox* makeCombo(const char* name);
  // The OK (under its own text and name) and Cancel buttons at the right of a row.
  QHBoxLayout* okCancelRow(const QString& okText = QString(), const QString& okName = QStringLiteral("toolButtonOK"));
  // Fills a group combo with the copy's groups, name as text and item data.
  void fillGroups(QComboBox* combo) const;

  AuthorityNameLists m_names;
  bool m_hideDefaultUser = false;

private:
  CFramelessDialogChrome* m_chrome;
  QToolButton* m_ok = nullptr;
  QToolButton* m_cancel = nullptr;
  long m_deviceId = -1;
  int m_channel = -1;
  int m_configType = -1;
  CWipedBuffer m_recordCopy;
  CWipedBuffer m_outgoing;  // kLargestOutgoing bytes, the record of this setup at its start
  size_t m_outgoingSize = 0;
  bool m_saving = false;
};
