// The overlay page: the channel title, the time text and the region masks
// the bound device draws over the channel's picture (type 38). Its form
// comes later; until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class COutputModeConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 711360;

  explicit COutputModeConfig(QWidget* parent = nullptr);

signals:
  // Asks the hub for a still picture of the bound channel.
  void capture();
  void saveBuf(int type, char* buffer, int size);

public slots:
  // A still picture taken for the configuration pages.
  void onUpdateCapturePic(QString file);
  // The hub bound another pair.
  void onDeviceChanged(long device, int channel);
  void onCancel();
};
