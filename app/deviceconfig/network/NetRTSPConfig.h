// The "RTSP" tab of the network settings (type 10): whether the device
// serves RTSP and on which port. It reads the whole network record and saves
// its RTSP part; the port check (CNetPortRules) takes the other ports from
// this page's own record as loaded.
#pragma once

#include "NetPortRules.h"
#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetRTSPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 2980;

  explicit CNetRTSPConfig(QWidget* parent = nullptr);

  bool checkPortConflict();

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onCheckEnabledChanged(int state);
  // The port fix-up, run whenever the cursor in the port field moves.
  void onPortChanged(int oldPosition, int newPosition);

private:
  void buildForm();
  void describeRecord();
  CNetPortRules::STexts portTexts() const;

  QCheckBox* m_enable;
  QLineEdit* m_port;
};
