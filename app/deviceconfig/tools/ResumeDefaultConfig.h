// The restore-defaults tab ("Resume Default"): the groups of settings the
// bound device is to set back to its factory defaults (type 36, 13 bytes).
// Bytes 0 to 2 say which of three optional groups the device offers; bytes 3
// to 12 are the operator's choice, which a save writes from the ten boxes
// whatever the device sent there: every load starts with none ticked.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <array>

class CRecordBytes;
class QCheckBox;

class CResumeDefaultConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 13;
  static constexpr int kItemCount = 10;
  static constexpr int kFirstChoice = 3;  // the item of byte 3 + n is item n

  explicit CResumeDefaultConfig(QWidget* parent = nullptr);

  QCheckBox* allDefaultBox() const { return m_allDefault; }
  // Item n: the box of byte kFirstChoice + n.
  QCheckBox* itemBox(int item) const { return m_items[size_t(item)]; }

public slots:
  void onStateChangedAllDefault(bool checked);
  void onStateChangedGeneralConfig(int state);
  void onStateChangedEncodeConfig(int state);
  void onStateChangedRecordConfig(int state);
  void onStateChangedNetService(int state);
  void onStateChangedNetCommonConfig(int state);
  void onStateChangedAlarmConfig(int state);
  void onStateChangedCommConfig(int state);
  void onStateChangedUserManager(int state);
  void onStateChangedDisplayConfig(int state);
  void onStateChangedCameraPara(int state);

private:
  // The items by record byte.
  enum EItem {
    General, Encode, Record, NetService, NetCommon, Alarm, Common, UserManager, Display, CameraPara
  };

  void buildForm();
  void describeRecord();
  void showOfferedGroups(const CRecordBytes& record);
  void saveChoice(CRecordBytes& record) const;
  // The one rule of every item: "All Default" is ticked exactly while all
  // ten are; a change of this item with the other nine decides.
  void followItem(EItem item, int state);

  QCheckBox* m_allDefault;
  std::array<QCheckBox*, kItemCount> m_items{};
};
