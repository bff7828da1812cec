// Scenes "deviceconfig-digital-channel" (also in German), "-remote-channel",
// "-netset", "-channel-status" and "-channel-mode": the channel tabs of the
// demo world's network recorder over the real core: a touring channel of
// three sources, one of them a recorder that holds the channel to Zone
// Time; the remote channel dialog after a device-list search; the network
// dialog over it; the status and mode tabs.
#include "DeviceConfigSceneSupport.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "TarskConfigTypes.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/channels/ChannelManagerConfig.h"
#include "deviceconfig/channels/ChannelModeConfig.h"
#include "deviceconfig/channels/DigitalChannelConfig.h"
#include "deviceconfig/channels/DigitalChannelRecord.h"
#include "deviceconfig/channels/DigitalChannelStatusConfig.h"
#include "deviceconfig/channels/RemoteChannelDlg.h"
#include "deviceconfig/channels/RemoteNetSetDlg.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "gateway/GlobalLogic.h"

#include <QComboBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace channel_scenes {

using namespace device_config_scenes;

constexpr int kNetworkRecorderDemo = 3;
constexpr int kTouringChannel = 3;

struct SChannelScene {
  SHubScene hub;
  int recorder;
  CChannelManagerConfig* channels;
};

// Channel 4 of the recorder tours three sources; the third is a recorder
// (device type 3), which holds the channel to Zone Time.
void addLockingSource(int recorder)
{
  QByteArray record(CDigitalChannelRecord::kSize, '\0');
  if (Tarsk_Client_GetDeviceConfig_V2(recorder, -1, CFG_TYPE_DIGITAL_CHANNEL, record.data(), int(record.size()), 1) < 0)
    return;
  CDigitalChannelRecord view(record.data(), int(record.size()));
  DigitalSource source;
  source.enable = true;
  source.address = QStringLiteral("127.0.0.23");
  source.configName = QStringLiteral("Back door NVR");
  source.userName = QStringLiteral("admin");
  source.port = 34567;
  source.remoteChannel = 1;
  source.deviceType = 3;
  view.setSource(kTouringChannel, 2, source);
  Tarsk_Client_SetDeviceConfig_V2(recorder, -1, CFG_TYPE_DIGITAL_CHANNEL, record.data(), int(record.size()));
}

// The hub with the network recorder bound and its channel tabs shown, tab in front.
SChannelScene makeChannelScene(int tab)
{
  const SHubScene scene = makeHub();
  const int recorder = CGlobalLogic::instance()->addDevice(0, 0, QStringLiteral("127.0.0.23"), 9000, QString(),
                                                           QStringLiteral("admin"), QStringLiteral("admin"),
                                                           QStringLiteral("NVR-01"), 0);
  CShotCore::waitFor([recorder] { return connectedInTree(recorder); });
  addLockingSource(recorder);
  pickDevice(scene, recorder);
  auto* channels = qobject_cast<CChannelManagerConfig*>(scene.hub->functionPage(ConfigFuncChannelManager));
  open(scene, ConfigFuncChannelManager, channels->digitalChannelPage());
  auto* page = qobject_cast<CConfigPageBase*>(channels->tabWidget()->widget(tab));
  const int loads = page->loadCount();
  channels->tabWidget()->setCurrentIndex(tab);
  if (tab != 0)
    CShotCore::waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); });
  CShotCore::settle(150);
  return {scene, recorder, channels};
}

QWidget* digitalScene(const ShotContext&)
{
  const SChannelScene scene = makeChannelScene(0);
  scene.channels->digitalChannelPage()->findChild<QComboBox*>(QStringLiteral("comboBoxChannel"))
      ->setCurrentIndex(kTouringChannel);
  CShotCore::settle(100);
  return scene.hub.hub;
}

QWidget* statusScene(const ShotContext&)
{
  return makeChannelScene(1).hub.hub;
}

QWidget* modeScene(const ShotContext&)
{
  return makeChannelScene(2).hub.hub;
}

// The remote channel dialog for a new source of the touring channel, after
// a search of every protocol, the first found device marked.
CRemoteChannelDlg* searchedDialog(const SChannelScene& scene)
{
  CDigitalChannelConfig* page = scene.channels->digitalChannelPage();
  CRemoteChannelDlg* dialog = page->remoteChannelDialog();
  page->findChild<QComboBox*>(QStringLiteral("comboBoxChannel"))->setCurrentIndex(kTouringChannel);
  dialog->prepare(nullptr, page->sourceModel()->rowCount(), scene.recorder, kTouringChannel);
  dialog->show();
  CShotCore::waitFor([dialog] { return dialog->hasCapabilities(); });
  auto* protocol = dialog->findChild<QComboBox*>(QStringLiteral("comboBoxProtocol1"));
  protocol->setCurrentIndex(protocol->findData(CRemoteChannelDlg::kSearchAll));
  dialog->onbtnSearch();
  CShotCore::waitFor([dialog] { return !dialog->isSearching() && dialog->foundModel()->rowCount() > 0; });
  dialog->foundTable()->selectRow(0);
  CShotCore::settle(150);
  return dialog;
}

// The hub dimmed, as a modal dialog leaves it, with the dialogs over it.
QWidget* withDialogsOver(QWidget* hub, const QList<QDialog*>& dialogs)
{
  QPixmap picture = hub->grab();
  {
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 110));
    for (QDialog* dialog : dialogs) {
      const QSize free = hub->size() - dialog->size();
      painter.drawPixmap(QPoint(free.width() / 2, free.height() / 2), dialog->grab());
      painter.fillRect(picture.rect(), QColor(0, 0, 0, dialog == dialogs.last() ? 0 : 80));
    }
  }
  for (QDialog* dialog : dialogs)
    dialog->hide();
  return composedPictureScene(hub, picture);
}

QWidget* remoteChannelScene(const ShotContext&)
{
  const SChannelScene scene = makeChannelScene(0);
  CRemoteChannelDlg* dialog = searchedDialog(scene);
  return withDialogsOver(scene.hub.hub, {dialog});
}

QWidget* netSetScene(const ShotContext&)
{
  const SChannelScene scene = makeChannelScene(0);
  CRemoteChannelDlg* dialog = searchedDialog(scene);
  CRemoteNetSetDlg* network = dialog->networkDialog();
  network->hasRecord = false;
  network->addressText = dialog->foundModel()->item(0, 3)->text();
  network->maskValue = {255, 0, 0, 0};
  network->gatewayValue = {127, 0, 0, 1};
  network->show();
  CShotCore::settle(150);
  return withDialogsOver(scene.hub.hub, {dialog, network});
}

}  // namespace channel_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-digital-channel"), channel_scenes::digitalScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-digital-channel-de"), channel_scenes::digitalScene, QString(),
                  QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-remote-channel"), channel_scenes::remoteChannelScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-netset"), channel_scenes::netSetScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-channel-status"), channel_scenes::statusScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-channel-mode"), channel_scenes::modeScene);
