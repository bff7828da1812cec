// The PTZ page: the serial line of the bound channel's pan-tilt-zoom unit
// (protocol, address, baud rate, data bits, stop bits, parity), one 60-byte
// entry per channel of the device's PTZ record (type 40).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QComboBox;
class QLineEdit;

class CPTZConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 11796;
  static constexpr int kChannels = 32;      // entries the record holds
  static constexpr int kFirstEntry = 1548;
  static constexpr int kEntryBytes = 60;
  static constexpr int kMostProtocols = 260;

  explicit CPTZConfig(QWidget* parent = nullptr);

public slots:
  // Keeps a typed address within 0 to 255.
  void onAddressChanged(const QString& text);

private:
  void buildForm();
  void describeRecord();

  QComboBox* m_protocol;
  QLineEdit* m_address;
  QComboBox* m_baudRate;
  QComboBox* m_dataBits;
  QComboBox* m_stopBits;
  QComboBox* m_parity;
};
