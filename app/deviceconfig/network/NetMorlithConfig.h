// The Morlith platform form: whether the device reaches the platform, and
// the address and port of its main and its extra server (type 27). No page
// offers it yet; it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

class CNetMorlithConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 140;

  explicit CNetMorlithConfig(QWidget* parent = nullptr);

public slots:
  // 2 enables the four line edits, any other state disables them.
  void onStateChanged(int state);

private:
  void buildForm();
  void describeRecord();
  void addField(QGridLayout* grid, int row, const QString& label, QLineEdit* edit, const char* tipName,
                const QString& tip);

  QCheckBox* m_enable;
  QLineEdit* m_mainAddress;
  QLineEdit* m_mainPort;
  QLineEdit* m_extraAddress;
  QLineEdit* m_extraPort;
};
