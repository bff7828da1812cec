// The encoding tab container: the stream encoding of the bound channel and
// its snapshot encoding (types 37 and 39). Its tabs come later; until then
// it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CEncodeConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CEncodeConfig(QWidget* parent = nullptr);

signals:
  void saveConfig(int type, char* buffer, int size);
  void getCodeStearmValue(char* record, int channel, int stream, int* table);
  void getCodeStreamValueByFrameChanged(char* record, int channel, char* format, int stream, int* reserved);
  // Relays from the hub to the tabs.
  void updateEncodeBitRateValue(int stream, char* table, int result);
  void updateQualifiedRate(int stream, char* table);
};
