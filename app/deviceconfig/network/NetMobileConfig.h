// The mobile service form: whether the device serves mobile clients, and
// on which port (type 17). No page offers it yet; it works as a tab of the
// network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetMobileConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 208;

  explicit CNetMobileConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // The port field is enabled exactly while the box is ticked.
  void onstateChanged(int state);

private:
  void buildForm();

  QCheckBox* m_enable;
  QLineEdit* m_port;
};
