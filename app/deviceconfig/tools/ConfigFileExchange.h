// The device's configuration file (type 65): an export reads the bound
// pair's configuration into a .cfg file in a folder, an import sends a .cfg
// file back to the device. The core reads the record out of, or writes the
// answer into, the exchange's one buffer on its own thread until it answers,
// so one exchange runs at a time: the next may start once the answer came,
// the bound pair changed, or the wait ran out (longer than the core's own).
//
// A file holds the valid data bytes of the record, no header: at most
// 65,536 bytes. A larger import file is a configuration cut short and is
// refused; only a regular file is read.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class CConfigFileExchange : public QObject {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 65604;
  static constexpr int kNameOffset = 4;
  static constexpr int kNameWidth = 64;
  static constexpr int kDataOffset = 68;
  static constexpr int kMostDataBytes = 65536;
  // Longer than the core waits for the device's answer (its save waits 300 s).
  static constexpr int kExportWaitMs = 30000;
  static constexpr int kImportWaitMs = 330000;

  explicit CConfigFileExchange(QObject* parent = nullptr);
  ~CConfigFileExchange() override;

  bool isBusy() const { return m_kind != Kind::None; }
  bool isExporting() const { return m_kind == Kind::Export; }
  QString exportFolder() const { return m_folder; }

  // Asks the bound pair for its configuration, to be written into the
  // folder; false when nothing was asked.
  bool startExport(const QString& folder);
  // Sends the file to the bound pair; false when nothing was sent (a
  // refused file says so in a toast).
  bool startImport(const QString& path);

  // The file name of an export of the device of that name at that time.
  static QString exportFileName(const QByteArray& deviceName, const QDateTime& time);
  // The bytes of an import file: false for anything but a regular, readable,
  // non-empty file of at most kMostDataBytes.
  static bool readImportFile(const QString& path, QByteArray* data);

signals:
  void busyChanged(bool busy);

public slots:
  // The hub's delivery of an export answer (the record as the device sent it).
  void onExported(long device, int channel, int type, const char* data, int result);
  // The hub's delivery of an import's save result.
  void onImported(long device, int channel, int type, int result);
  // The bound pair may have changed: an exchange of another pair no longer
  // holds the buttons.
  void onBindingChanged();

private:
  enum class Kind { None, Export, Import };

  void begin(Kind kind, int waitMs);
  void end();
  bool isAnswerFor(long device, int channel, int type) const;
  void writeExport(const char* record);
  // An answer into the buffer that the hub will not deliver.
  void onAnswerArrived(const char* record, int length, int result);

  char* m_record;  // kRecordSize bytes (calloc); the core's while an exchange runs
  Kind m_kind = Kind::None;
  long m_device = 0;
  int m_channel = 0;
  QString m_folder;
  QTimer m_wait;
};
