// The "DDNS" tab of the network settings: the dynamic-DNS services (types)
// the device names, and for the type chosen in the list whether it is on,
// its domain, user name and password (type 8: the type names, then one
// entry per type).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CNetDDNSConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 2004;
  static constexpr int kMostTypes = 5;
  static constexpr int kFirstEntry = 324;
  static constexpr int kEntryBytes = 336;

  explicit CNetDDNSConfig(QWidget* parent = nullptr);

  // The entry the fields show: the current type's position in the record;
  // -1 while the device names no type.
  int currentEntry() const;

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Shows the entry of the list position; what was typed for the type
  // shown before is dropped unless it was saved.
  void onSelectDDNS(int position);
  // Enable switches the three line edits; the type list stays.
  void onCheckEnabledChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QComboBox* m_type;
  QCheckBox* m_enable;
  QLineEdit* m_domain;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  std::optional<CRecordRows> m_entry;  // the rows of the entry shown
  bool m_loading = false;  // the form fills the list: the load shows the entry itself
};
