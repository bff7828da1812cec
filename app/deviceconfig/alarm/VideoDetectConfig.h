// The video detection tab container: motion detection, camera masking and
// video loss of the bound channel (types 43 to 45). Its tabs come later;
// until then it shows its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CVideoDetectConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CVideoDetectConfig(QWidget* parent = nullptr);

signals:
  // Asks the hub for a still picture of the bound channel.
  void catchPicture();
  // Relay from the hub to the tabs.
  void updateCapturePic(QString file);
};
