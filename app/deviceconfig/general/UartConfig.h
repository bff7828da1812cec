// The serial-port page: what the device's serial port is used for and its
// line settings, at the start of its UART record (type 63). The hub makes
// it but shows it nowhere (no panel button carries its function).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QComboBox;

class cuartconfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 3256;

  explicit cuartconfig(QWidget* parent = nullptr);

private:
  void buildForm();
  void describeRecord();

  QComboBox* m_function;
  QComboBox* m_baudRate;
  QComboBox* m_dataBits;
  QComboBox* m_stopBits;
  QComboBox* m_parity;
};
