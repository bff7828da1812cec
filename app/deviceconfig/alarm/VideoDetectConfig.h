// The video detection tab container: motion detection, camera masking and
// video loss of the bound channel (types 43 to 45), each as a tab when the
// bound device offers it. The three pages are made once; every show builds
// the tab set anew from the abilities of that moment, the first tab in
// front. It relays the motion page's picture request to the hub and the
// captured picture back.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CVDBlindDetect;
class CVDMotionDetect;
class CVDVideoLoss;

class CVideoDetectConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  // The ability bytes that offer the pages.
  static constexpr int kMotionAbility = 6;
  static constexpr int kMaskingAbility = 7;
  static constexpr int kVideoLossAbility = 8;

  explicit CVideoDetectConfig(QWidget* parent = nullptr);

  CVDMotionDetect* motionPage() const { return m_motion; }
  CVDBlindDetect* maskingPage() const { return m_masking; }
  CVDVideoLoss* videoLossPage() const { return m_videoLoss; }

signals:
  // Asks the hub for a still picture of the bound channel.
  void catchPicture();
  // Relay from the hub to the motion page.
  void updateCapturePic(QString file);

protected:
  void showEvent(QShowEvent* event) override;
  bool leavesWithoutPage() const override { return true; }

private:
  void rebuildTabs();

  CVDMotionDetect* m_motion;
  CVDBlindDetect* m_masking;
  CVDVideoLoss* m_videoLoss;
};
