// The end of a firmware upgrade on the loading overlay: a toast that names
// the device as the core knows it, and the overlay gone until the next disable.
#include "GatewayTestSupport.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/LoadingWidget.h"

#include <QLabel>
#include <QProgressBar>

class CLoadingWidgetUpgradeTest : public CGatewayTest {};

TEST_F(CLoadingWidgetUpgradeTest, TheEndOfAnUpgradeNamesTheDeviceInAToastAndHidesTheOverlay)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  const struct {
    long device;
    int state;
    QString toast;
  } cases[] = {
      {camera, 1, "Device:dev1 Upgrade Success"},
      {camera, 0, "Device:dev1 Upgrade Failed"},
      {camera + 100, 0, "Device: Upgrade Failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast.toStdString());
    CLoadingWidget page;
    page.resize(400, 300);
    page.show();
    page.setEnabled(true);
    page.onUpgradeProgress(c.device, 0, 0, 60, 5, 0);
    ASSERT_TRUE(page.overlay()->isVisible());
    FancyMessageBox* toast = FancyMessageBox::instance();
    toast->setText(QString());
    page.onUpgradeProgress(c.device, 0, 0, 100, c.state, 0);
    EXPECT_EQ(toast->text(), c.toast);
    EXPECT_FALSE(page.overlay()->isVisible());
    EXPECT_FALSE(page.upgradeLabel()->isVisible());
    EXPECT_FALSE(page.progressBar()->isVisible());
    page.setEnabled(false);
    EXPECT_TRUE(page.overlay()->isVisible());
    EXPECT_TRUE(page.animationLabel()->isVisible());
  }
}
