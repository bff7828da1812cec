// How the entry type and data text of one device log entry become the
// sub-type, status and the two texts of a log record. The data text is the
// device's: it is only compared, cut and copied, never used as a format.
#pragma once

#include <QString>

#include <cstdint>

struct SDeviceLogTexts {
  int32_t SubType = 0;
  int32_t Status = 0;
  QString FirstText;
  QString Text;
};

class CDeviceLogEntryText {
public:
  // Types are compared whole and case-sensitively; a type not known reads
  // as sub-type 8.
  static SDeviceLogTexts Read(const QString& type, const QString& data);

private:
  static void SplitAtComma(const QString& data, SDeviceLogTexts& out);
  static void ReadShutDown(const QString& data, SDeviceLogTexts& out);
  static void ReadNatServer(const QString& data, SDeviceLogTexts& out);
  static void ReadSaveConfig(const QString& data, SDeviceLogTexts& out);
  static void ReadSetDriverType(const QString& data, SDeviceLogTexts& out);
  static void ReadEvent(int kind, const QString& data, SDeviceLogTexts& out);
  static void ReadRecord(const QString& data, SDeviceLogTexts& out);
  static void ReadLogIn(const QString& data, SDeviceLogTexts& out);
  static void ReadLogOut(const QString& data, SDeviceLogTexts& out);
  static void ReadFileAccessError(const QString& data, SDeviceLogTexts& out);
  static void ReadFileSearch(const QString& data, SDeviceLogTexts& out);
  static void ReadFileAccess(const QString& data, SDeviceLogTexts& out);
  static bool ReadFixed(const QString& type, const QString& data, SDeviceLogTexts& out);
  static bool ReadWithData(const QString& type, const QString& data, SDeviceLogTexts& out);
};
