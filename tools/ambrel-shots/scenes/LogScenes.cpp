// Scenes "logs-client" and "logs-device": the log page over the real core.
// The Client tab shows a full page of the administrator's operation log,
// written through the log manager into the real logs.db, with "Next Page"
// on; the Device tab shows the entries of several types that an emulated
// recorder keeps in its own log.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "common/ProgramDir.h"
#include "gateway/FixedText.h"
#include "gateway/SqlLogManager.h"
#include "playback/LogInfoClient.h"
#include "playback/LogInfoDevice.h"
#include "playback/LogInfoWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cstring>

// Named, not anonymous: the scenes share compilation units.
namespace log_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("LogScenes", text);
}

QString gatewayText(const char* text)
{
  return QCoreApplication::translate("CGlobalLogic", text);
}

constexpr int kRecorderDemoId = 2;

CLogInfoWidget* makePage(QWidget* owner)
{
  auto* page = new CLogInfoWidget(owner);
  fillWithWindowBack(page);
  page->resize(1180, 760);
  return page;
}

// The pointer of the X server rests over the page: no hover look in the
// picture. The style sheet turns hovering on when it polishes the shown table.
void showWithoutHover(QWidget* page)
{
  page->show();
  for (QTableView* table : page->findChildren<QTableView*>())
    table->viewport()->setAttribute(Qt::WA_Hover, false);
}

void showDay(QDateTimeEdit* begin, QDateTimeEdit* end, const QDate& day)
{
  begin->setDateTime(QDateTime(day, QTime(0, 0, 0)));
  end->setDateTime(QDateTime(day, QTime(23, 59, 59)));
}

// ---- logs-client -------------------------------------------------------------

Tarsk_LogInfo operation(int kind, const QDateTime& time, int device, int channel, const QString& remark)
{
  Tarsk_LogInfo record{};
  record.LogType = 0;
  record.SubType = kind;
  record.Year = time.date().year();
  record.Month = time.date().month();
  record.Day = time.date().day();
  record.Hour = time.time().hour();
  record.Minute = time.time().minute();
  record.Second = time.time().second();
  record.DeviceId = device;
  record.Channel = channel;
  record.RowId = -1;
  setFixedText(record.Text, sizeof record.Text, remark);
  return record;
}

// A working day of an operator: live video, PTZ, a recording, a playback,
// views, sound and talk, 150 records from 07:30 on.
void writeOperatorDay(int camera, int recorder)
{
  const QDateTime start(QDate::currentDate(), QTime(7, 30, 0));
  const QString mainStream = gatewayText("Stream Type:") + gatewayText("Main Stream");
  const QString subStream = gatewayText("Stream Type:") + gatewayText("Sub Stream");
  const QString view = gatewayText("View Name") + QStringLiteral(" : ") + tr("Entrance");
  CSqlLogManager* log = CSqlLogManager::instance();
  log->appendLog(operation(1, start, -1, -1, QString()));
  for (int i = 1; i < 150; ++i) {
    const QDateTime time = start.addSecs(i * 47);
    const int channel = i % 4;
    switch (i % 10) {
    case 0: log->appendLog(operation(3, time, camera, 0, mainStream)); break;
    case 1: log->appendLog(operation(3, time, recorder, channel, subStream)); break;
    case 2: log->appendLog(operation(14, time, camera, 0, QString())); break;
    case 3: log->appendLog(operation(5, time, recorder, channel, QString())); break;
    case 4: log->appendLog(operation(16, time, -1, -1, view)); break;
    case 5: log->appendLog(operation(10, time, camera, 0, QString())); break;
    case 6: log->appendLog(operation(6, time, recorder, channel, QString())); break;
    case 7: log->appendLog(operation(18, time, -1, -1, view)); break;
    case 8: log->appendLog(operation(4, time, recorder, channel, QString())); break;
    default: log->appendLog(operation(11, time, camera, 0, QString())); break;
    }
  }
}

QWidget* clientScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  const int shop = core->addGroup(tr("Demo shop"));
  const int camera = core->addDemoDevice(1, shop, tr("Entrance camera"));
  const int recorder = core->addDemoDevice(kRecorderDemoId, shop, tr("Shop recorder"));
  CLogInfoWidget* page = makePage(nullptr);
  core->setParent(page);
  writeOperatorDay(camera, recorder);
  auto* tab = page->findChild<CLogInfoClient*>();
  showDay(tab->beginEdit(), tab->endEdit(), QDate::currentDate());
  // The writer thread stores the records a turn at a time: search until the
  // first page is full.
  CShotCore::waitFor([tab] {
    tab->searchButton()->click();
    return tab->model()->rowCount() == CLogInfoClient::kPageSize;
  });
  showWithoutHover(page);
  return page;
}

// ---- logs-device -------------------------------------------------------------

QByteArray entry(const QDateTime& time, const char* type, const char* data)
{
  return QByteArray(R"({"time": )") + QByteArray::number(time.toSecsSinceEpoch()) + R"(, "type": ")" + type +
         R"(", "data": ")" + data + R"("})";
}

// The recorder of the demo world with a day of its own log, the day before
// today, so that the entries the emulator writes for this session stay out.
QByteArray recorderWorld(const QDate& day)
{
  const QDateTime at(day, QTime(6, 12, 4));
  const QList<QByteArray> log{
      entry(at, "LogIn", "admin,127.0.0.1"),
      entry(at.addSecs(95), "SaveConfig", "BlindDetect"),
      entry(at.addSecs(140), "SaveConfig", "VideoColor"),
      entry(at.addSecs(610), "Record", "Manual,ch1"),
      entry(at.addSecs(2200), "EventStart", "MotionDetect1"),
      entry(at.addSecs(2231), "EventStop", "MotionDetect1"),
      entry(at.addSecs(3605), "TimeChanged", "2026"),
      entry(at.addSecs(4010), "EventStart", "LossDetect3"),
      entry(at.addSecs(4020), "EventStart", "StorageLowSpace"),
      entry(at.addSecs(5400), "Record", "Timing,ch2"),
      entry(at.addSecs(7300), "ModifyPassword", "viewer"),
      entry(at.addSecs(7390), "EventLatch", "LocalAlarm2"),
      entry(at.addSecs(9000), "RecoverTime", "2026"),
      entry(at.addSecs(9950), "Record", "Close,ch1"),
      entry(at.addSecs(12000), "LogOut", "admin,127.0.0.1"),
  };
  return R"({"devices": [{"id": 2, "vendor": "maker", "name": "Demo 4-channel recorder",
    "address": "127.0.0.22", "port": 9000, "deviceType": 0, "analogChannels": 4, "digitalChannels": 0,
    "alarmInputs": 4, "alarmOutputs": 1, "users": [{"name": "admin", "password": "admin"}],
    "log": [)" + log.join(", ") + "]}]}";
}

bool loggedIn(int device)
{
  Tarsk_DeviceInfo info{};
  return Tarsk_Client_GetDeviceInfo(device, &info) == 1 && info.LoginHandle > 0;
}

QWidget* deviceScene(const ShotContext&)
{
  const QDate day = QDate::currentDate().addDays(-1);
  const QString world = CProgramDir::FilePath(QStringLiteral("log-scene-world.json"));
  QFile file(world);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(recorderWorld(day));
  file.close();
  // Read when the core loads the emulated devices' library, at the login below.
  qputenv("DEVEMU_WORLD", QFile::encodeName(world));
  auto* core = new CShotCore(nullptr);
  const int recorder = core->addDemoDevice(kRecorderDemoId, core->addGroup(tr("Demo shop")), tr("Shop recorder"));
  CLogInfoWidget* page = makePage(nullptr);
  core->setParent(page);
  CShotCore::waitFor([recorder] { return loggedIn(recorder); });
  page->tabs()->setCurrentIndex(1);
  CLogInfoDevice* tab = page->deviceTab();
  showDay(tab->beginEdit(), tab->endEdit(), day);
  tab->searchButton()->click();
  CShotCore::waitFor([tab] { return tab->model()->rowCount() == 15; });
  showWithoutHover(page);
  return page;
}

}  // namespace log_scenes

AMBREL_SHOT_SCENE(QStringLiteral("logs-client"), log_scenes::clientScene);
AMBREL_SHOT_SCENE(QStringLiteral("logs-device"), log_scenes::deviceScene);
