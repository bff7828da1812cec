// Scenes "tvwall", "tvwall-de", "tvwall-output" and "tvwall-new-scheme": the
// TV-wall page over the real core and a world of decoders (three online, one
// not), its scheme in edit status with one box selected; the output box of
// the first decoder after a recorder's channel was dropped on one of its
// cells; and the name dialog of a new scheme over the page.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "common/ProgramDir.h"
#include "common/UserFolder.h"
#include "liveview/VideoWnd.h"
#include "tvwall/DecCofingPanel.h"
#include "tvwall/DecoderDisplayBox.h"
#include "tvwall/DecoderItem.h"
#include "tvwall/InputDialog.h"
#include "tvwall/TVWallScene.h"
#include "tvwall/XmlDecoderPreProgramManager.h"
#include "widgets/DrawerBox.h"
#include "widgets/ModelManager.h"

#include "TarskClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

namespace tvwall_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("TVWallScenes", text);
}

// Demo ids of the scene's world (address 127.0.0.20 + id).
enum { kLobbyWall = 1, kHallWall = 2, kEntranceWall = 3, kGarageWall = 4, kShopRecorder = 5, kDoorCamera = 6, kYardCamera = 7 };

// The lobby's decoder: 4 analog and 8 digital channels; its fourth network
// channel tours with a current source, so that it reads "Tour Configured".
QByteArray world()
{
  const QByteArray users = R"("users": [{"name": "admin", "password": "admin"}])";
  const QByteArray tourSource = QByteArray::number(168 + 3 * 19356 + 12);
  auto device = [&users](int id, const char* name, int type, int analog, int digital, const QByteArray& extra) {
    return "{\"id\": " + QByteArray::number(id) + ", \"vendor\": \"maker\", \"name\": \"" + name +
           "\", \"picture\": \"scene\", \"address\": \"127.0.0." + QByteArray::number(20 + id) +
           "\", \"port\": 9000, \"deviceType\": " + QByteArray::number(type) +
           ", \"analogChannels\": " + QByteArray::number(analog) + ", \"digitalChannels\": " +
           QByteArray::number(digital) + ", " + users + extra + "}";
  };
  return "{\"devices\": [" +
         device(kLobbyWall, "Lobby wall", 3, 4, 8,
                ", \"configs\": [{\"command\": 8212, \"channel\": -1, \"at\": " + tourSource + ", \"hex\": \"01000000\"}]") +
         ", " + device(kHallWall, "Hall wall", 3, 0, 4, "") + ", " + device(kEntranceWall, "Entrance wall", 3, 0, 4, "") +
         ", " + device(kGarageWall, "Garage wall", 3, 0, 4, ", \"faults\": {\"offline\": true}") + ", " +
         device(kShopRecorder, "Hall", 0, 4, 0, "") + ", " + device(kDoorCamera, "Door camera", 2, 1, 0, "") + ", " +
         device(kYardCamera, "Yard camera", 2, 1, 0, "") + "]}";
}

bool loggedIn(int device)
{
  Tarsk_DeviceInfo info{};
  return Tarsk_Client_GetDeviceInfo(device, &info) == 1 && info.LoginHandle > 0;
}

struct World {
  CShotCore* core = nullptr;
  int ids[8] = {};
};

// The world's devices in two groups, each logged in where it answers.
World startWorld()
{
  const QString file = CProgramDir::FilePath(QStringLiteral("tvwall-scene-world.json"));
  QFile out(file);
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    out.write(world());
  out.close();
  // Read when the core loads the emulated devices' library, at the login.
  qputenv("DEVEMU_WORLD", QFile::encodeName(file));
  World w;
  w.core = new CShotCore(nullptr);
  if (!w.core->loggedIn())
    return w;
  CShotCore::waitForDefaultGroup();
  const int walls = w.core->addGroup(tr("Video walls"));
  const int shop = w.core->addGroup(tr("Shop"));
  const struct {
    int demo;
    int group;
    const char* name;
  } devices[] = {{kLobbyWall, walls, "Lobby wall"},   {kHallWall, walls, "Hall wall"},   {kEntranceWall, walls, "Entrance wall"},
                 {kGarageWall, walls, "Garage wall"}, {kShopRecorder, shop, "Hall"},     {kDoorCamera, shop, "Door camera"},
                 {kYardCamera, shop, "Yard camera"}};
  for (const auto& d : devices)
    w.ids[d.demo] = w.core->addDemoDevice(d.demo, d.group, tr(d.name));
  CShotCore::waitFor([&w] {
    for (int demo : {kLobbyWall, kHallWall, kEntranceWall, kShopRecorder, kDoorCamera, kYardCamera})
      if (!loggedIn(w.ids[demo]))
        return false;
    return true;
  });
  // The trees fill on connect.
  CShotCore::waitFor([] { return CModelManager::instance()->getModel(CameraTreeModel)->rowCount() > 0; });
  return w;
}

QByteArray window(int device, const QString& name, int left, int top, int right, int bottom)
{
  return "<WND devID=\"" + QByteArray::number(device) + "\" name=\"" + name.toHtmlEscaped().toUtf8() + "\" left=\"" +
         QByteArray::number(left) + "\" top=\"" + QByteArray::number(top) + "\" right=\"" + QByteArray::number(right) +
         "\" bottom=\"" + QByteArray::number(bottom) + "\"/>";
}

// Two schemes; the lobby's four decoders make the one shown.
void writeSchemes(const World& w)
{
  const QString folder = CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount);
  QDir().mkpath(folder);
  QFile file(folder + QStringLiteral("/DecoderXml.xml"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PPRPROGRAM>\n<PROGRAM id=\"1\" name=\"" +
             tr("Opening hours").toHtmlEscaped().toUtf8() + "\" used=\"1\">" +
             window(w.ids[kLobbyWall], tr("Lobby wall"), 80, 80, 679, 459) +
             window(w.ids[kHallWall], tr("Hall wall"), 720, 80, 1319, 459) +
             window(w.ids[kEntranceWall], tr("Entrance wall"), 1360, 80, 1919, 459) +
             window(w.ids[kGarageWall], tr("Garage wall"), 80, 520, 679, 899) + "</PROGRAM>\n<PROGRAM id=\"2\" name=\"" +
             tr("Night").toHtmlEscaped().toUtf8() + "\" used=\"0\">" +
             window(w.ids[kLobbyWall], tr("Lobby wall"), 600, 300, 1399, 699) +
             "</PROGRAM>\n<GLOBAL index=\"3\"/>\n</PPRPROGRAM>\n");
}

CDecCofingPanel* openPage(World& w)
{
  writeSchemes(w);
  auto* page = new CDecCofingPanel;
  w.core->setParent(page);
  fillWithWindowBack(page);
  page->resize(1200, 720);
  page->move(0, 0);
  page->show();
  CShotCore::settle(300);
  return page;
}

// The page in edit status, the hall's decoder selected with its handles.
QWidget* wallScene(const ShotContext&)
{
  World w = startWorld();
  CDecCofingPanel* page = openPage(w);
  page->onModify(true);
  if (CDecoderItem* box = page->scene()->decoderItem(w.ids[kHallWall]))
    box->setSelected(true);
  return page;
}

// A picture of the page with another window painted where it stands over
// it; the page and its core go with the picture.
QLabel* pictureOver(CDecCofingPanel* page, QWidget* window, const QPoint& at, const QString& title)
{
  QPixmap picture = page->grab();
  window->ensurePolished();
  const QPixmap front = window->grab();
  {
    QPainter painter(&picture);
    QPoint place = at;
    if (!title.isEmpty()) {
      // The window system's title bar, which a grab leaves out.
      const QRect band(at, QSize(front.width() / front.devicePixelRatio(), 26));
      painter.fillRect(band, sceneEntryColor("#TitleBackBegin", QColor(0x2b, 0x2f, 0x36)));
      painter.setPen(sceneEntryColor("#TitleTextColor", Qt::white));
      painter.drawText(band.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
      place += QPoint(0, band.height());
    }
    painter.drawPixmap(place, front);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawRect(QRect(at, QSize(front.width() / front.devicePixelRatio(),
                                     front.height() / front.devicePixelRatio() + place.y() - at.y()))
                         .adjusted(0, 0, -1, -1));
  }
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  window->hide();
  page->hide();
  QObject::connect(label, &QObject::destroyed, [page] { delete page; });
  return label;
}

// The lobby's output box after channel 2 of the shop's recorder was dropped
// on its sixth cell.
QWidget* outputScene(const ShotContext&)
{
  World w = startWorld();
  CDecCofingPanel* page = openPage(w);
  // The cameras that go onto the box's cells.
  if (auto* drawer = page->findChild<CDrawerBox*>(QStringLiteral("m_drawer")))
    drawer->setCurrentItem(1);
  page->onShowDecoderDisplay(w.ids[kLobbyWall]);
  CDecoderDisplayBox* box = page->displayBox();
  if (!box)
    return page;
  CShotCore::waitFor([box] { return !box->isBusy(); }, 30000);
  box->setCellSource(box->videoWnd()->wndHandle(5), w.ids[kShopRecorder], 1);
  CShotCore::waitFor([box] { return !box->isBusy(); }, 30000);
  CShotCore::settle(300);
  QWidget* view = page->findChild<QWidget*>(QStringLiteral("view"));
  const QPoint at = view ? view->mapTo(page, QPoint(0, 0)) : QPoint(175, 40);
  return pictureOver(page, box, at, QString());
}

// New pressed on the page: the name dialog with its proposal.
QWidget* newSchemeScene(const ShotContext&)
{
  World w = startWorld();
  CDecCofingPanel* page = openPage(w);
  auto* dialog = new CInputDialog(page);
  dialog->setWindowTitle(QCoreApplication::translate("CDecCofingPanel", "New Scheme"));
  dialog->prompt()->setText(QCoreApplication::translate("CDecCofingPanel", "Scheme Name:"));
  dialog->lineEdit()->setText(QCoreApplication::translate("CDecCofingPanel", "New Scheme") + QStringLiteral(" 1"));
  dialog->lineEdit()->selectAll();
  dialog->resize(300, 110);
  dialog->show();
  CShotCore::settle(200);
  const QPoint at((page->width() - dialog->width()) / 2, (page->height() - dialog->height()) / 2 - 40);
  return pictureOver(page, dialog, at, dialog->windowTitle());
}

}  // namespace tvwall_scenes

AMBREL_SHOT_SCENE(QStringLiteral("tvwall"), tvwall_scenes::wallScene);
AMBREL_SHOT_SCENE(QStringLiteral("tvwall-de"), tvwall_scenes::wallScene, QString(), QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("tvwall-output"), tvwall_scenes::outputScene);
AMBREL_SHOT_SCENE(QStringLiteral("tvwall-new-scheme"), tvwall_scenes::newSchemeScene);
