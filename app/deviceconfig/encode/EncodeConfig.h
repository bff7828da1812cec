// The encoding tab container: the stream encoding page as its one tab,
// "Media", and a snapshot encoding page it keeps hidden. It relays the
// stream page's bit-rate queries to the hub and the hub's answers back, and
// the snapshot page's requests for as long as that page does not talk to
// the hub itself.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CEncodeMediaConfig;
class CEncodeSnapShotConfig;

class CEncodeConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CEncodeConfig(QWidget* parent = nullptr);

  CEncodeMediaConfig* mediaPage() const { return m_media; }
  CEncodeSnapShotConfig* snapShotPage() const { return m_snapShot; }

signals:
  void saveConfig(int type, char* buffer, int size);
  void getConfig(int type, char* buffer, int size);
  void getCodeStearmValue(char* record, int channel, int stream, int* table);
  void getCodeStreamValueByFrameChanged(char* record, int channel, char* format, int stream, int* reserved);
  // Relays from the hub to the tabs.
  void updateEncodeBitRateValue(int stream, char* table, int result);
  void updateQualifiedRate(int stream, char* table);

private slots:
  void onSnapShotSave(int type, char* buffer, int size);
  void onSnapShotGet(int type, char* buffer, int size);

private:
  CEncodeMediaConfig* m_media;
  CEncodeSnapShotConfig* m_snapShot;
};
