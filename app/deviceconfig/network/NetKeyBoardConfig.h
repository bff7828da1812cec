// The network keyboard form: whether the device takes a network keyboard,
// the transfer and keyboard protocols chosen from the lists the device
// offers, the port and the keyboard's address (type 28). No page offers it
// yet; it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CNetKeyBoardConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 2104;
  static constexpr int kMostNames = 32;

  explicit CNetKeyBoardConfig(QWidget* parent = nullptr);

public slots:
  // 2 enables both boxes and both line edits, any other state disables them.
  void onStateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QComboBox* m_transfer;
  QLineEdit* m_port;
  QComboBox* m_protocol;
  QLineEdit* m_address;
};
