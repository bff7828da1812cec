// Scenes "playback-list", "playback-timeline" and "download-by-time": the
// playback page over the real core with an emulated recorder's records of the
// last hours in the file list, two of them playing, one downloading and one
// downloaded; the same page on its time line, four channels of today playing
// together; and the dialog that asks for the range of a device record to
// download.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"

#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "playback/DownloadByTimeDialog.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "playback/PlaybackSearchDevice.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "playback/PlaybackWidget.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <memory>

namespace playback_scenes {

constexpr int kDemoRecorder = 2;  // four analog channels with records
const QSize kSceneSize(1440, 860);

QWidget* sheetOf(QWidget* owner)
{
  auto* label = new QLabel;
  label->setPixmap(owner->grab());
  label->setFixedSize(label->pixmap().size());
  return label;
}

int progressOf(CPlaybackRecordList* list, int row)
{
  return list->model()->item(row)->data(CPlaybackRecordList::ProgressRole).toInt();
}

// Ten minutes into the earliest record of the first row, from the given
// time on, during which every other row records too; else ten minutes into
// the latest first record.
QDateTime commonRecordTime(const CPlaybackRecordTime* timeLine, int rows, const QDateTime& from)
{
  const auto recordsAt = [timeLine](int row, int64_t second) {
    for (const Tarsk_RecordInfo& record : timeLine->records(row))
      if (record.BeginTime <= second && second < record.EndTime)
        return true;
    return false;
  };
  for (const Tarsk_RecordInfo& record : timeLine->records(0)) {
    const int64_t second = record.BeginTime + 600;
    if (second < from.toSecsSinceEpoch())
      continue;
    bool everyRow = true;
    for (int row = 1; row < rows && everyRow; ++row)
      everyRow = recordsAt(row, second);
    if (everyRow)
      return QDateTime::fromSecsSinceEpoch(second);
  }
  int64_t latestFirst = 0;
  for (int row = 0; row < rows; ++row)
    latestFirst = std::max<int64_t>(latestFirst, timeLine->records(row).first().BeginTime);
  return QDateTime::fromSecsSinceEpoch(latestFirst + 600);
}

void playRow(CPlaybackWidget* page, int row)
{
  page->filePanel()->table()->selectRow(row);
  page->onPlayOrPause();
}

// The page over the core, logged in, with the demo recorder in the default
// group, the Device search tab and the record panel of the given kind (0 the
// file list, 1 the time line) open. No page when the core refused the login.
struct PlaybackStage {
  std::unique_ptr<QWidget> owner;
  CPlaybackWidget* page = nullptr;
  int recorder = 0;
};

PlaybackStage playbackStage(int recordPanel)
{
  PlaybackStage stage;
  stage.owner = std::make_unique<QWidget>();
  stage.owner->resize(kSceneSize);
  fillWithWindowBack(stage.owner.get());
  auto* core = new CShotCore(stage.owner.get());
  if (!core->loggedIn())
    return stage;
  // Devices go into the default group once the core and the trees have it.
  core->waitForDefaultGroup();
  stage.recorder = core->addDemoDevice(kDemoRecorder, 0, QStringLiteral("Shop Recorder"));
  stage.page = new CPlaybackWidget(stage.owner.get(), 256);
  stage.page->setGeometry(QRect(QPoint(0, 0), kSceneSize));
  stage.page->searchTabs()->setCurrentIndex(1);
  stage.page->toolBar()->recordPanelBox()->setCurrentIndex(recordPanel);
  stage.page->recordPanelToggle()->setChecked(true);
  stage.owner->show();
  return stage;
}

QWidget* listScene(const ShotContext&)
{
  PlaybackStage stage = playbackStage(0);
  if (!stage.page)
    return stage.owner.release();
  auto& owner = stage.owner;
  CPlaybackWidget* page = stage.page;
  const int recorder = stage.recorder;

  CPlaybackRecordList* list = page->filePanel();
  const QDateTime now = QDateTime::currentDateTime();
  // The search waits for the recorder's login: ask again until it answers.
  for (int attempt = 1; attempt <= 10 && list->model()->rowCount() == 0; ++attempt) {
    page->onQueryDeviceRecord(recorder, 0, now.addSecs(-6 * 3600), now, 0, attempt);
    CShotCore::waitFor([list] { return list->model()->rowCount() > 0; }, 2000);
  }
  CShotCore::waitFor([list] { return list->model()->rowCount() >= 6; }, 5000);
  const int firstOfSecond = list->model()->rowCount();
  page->onQueryDeviceRecord(recorder, 1, now.addSecs(-6 * 3600), now, 0, 20);
  CShotCore::waitFor([list] { return list->model()->rowCount() >= 12; }, 5000);
  if (list->model()->rowCount() <= firstOfSecond)
    return sheetOf(owner.get());
  // Two cells play a record of each channel, one record is downloaded and
  // one is downloading.
  playRow(page, 0);
  playRow(page, firstOfSecond);
  list->downloadButton(1)->click();
  CShotCore::waitFor([list] { return progressOf(list, 1) >= 1000; }, 30000);
  list->downloadButton(2)->click();
  CShotCore::waitFor([list] { return progressOf(list, 2) >= 400; }, 30000);
  CShotCore::waitFor([page] { return page->displayArea()->cellKey(0) != 0 && page->displayArea()->cellKey(1) != 0; });
  page->filePanel()->table()->clearSelection();
  page->filePanel()->table()->scrollToTop();
  return sheetOf(owner.get());
}

QWidget* timelineScene(const ShotContext&)
{
  PlaybackStage stage = playbackStage(1);
  if (!stage.page)
    return stage.owner.release();
  auto& owner = stage.owner;
  CPlaybackWidget* page = stage.page;
  const int recorder = stage.recorder;

  // A time-line search covers one day, as the device panel sends it:
  // yesterday, whose records fill the whole day at any hour the scene is
  // taken (shortly after midnight today has hardly any).
  CPlaybackSearchDevice* search = page->deviceSearch();
  const QDate yesterday = QDate::currentDate().addDays(-1);
  const QDateTime dayStart(yesterday, QTime(0, 0, 0));
  const QDateTime dayEnd(yesterday, QTime(23, 59, 59));
  search->beginEdit()->setDateTime(dayStart);
  search->endEdit()->setDateTime(dayEnd);
  CPlaybackRecordTime* timeLine = page->timePanel();
  constexpr int kChannels = 4;
  const auto allRows = [timeLine] {
    for (int row = 0; row < kChannels; ++row)
      if (timeLine->records(row).isEmpty())
        return false;
    return true;
  };
  // The search waits for the recorder's login: ask again until it answers.
  // Then one channel after another, as the search panel expects them back,
  // so that row r holds channel r.
  int searchNumber = 0;
  while (searchNumber < 10 && timeLine->highestRow() < 0) {
    timeLine->onClearRecordList();
    page->onQueryDeviceRecord(recorder, 0, dayStart, dayEnd, 0, ++searchNumber);
    CShotCore::waitFor([timeLine] { return timeLine->highestRow() >= 0; }, 2000);
  }
  CShotCore::settle(300);  // the rest of the first channel's records
  for (int channel = 1; channel < kChannels; ++channel) {
    page->onQueryDeviceRecord(recorder, channel, dayStart, dayEnd, 0, searchNumber);
    CShotCore::waitFor([timeLine, channel] { return timeLine->highestRow() >= channel; }, 3000);
    CShotCore::settle(300);
  }
  if (!allRows())
    return sheetOf(owner.get());

  // Synchronised, one click on the first row plays every row from the
  // clicked time, in a record that all four channels hold.
  page->toolBar()->syncBox()->setChecked(true);
  // Late in the morning, so that the cursors stand inside the ruler.
  const QDateTime start = commonRecordTime(timeLine, kChannels, dayStart.addSecs(10 * 3600));
  emit timeLine->timePanel()->currentTimeChanged(0, start);
  // The core opens the four device sessions one after another, and a cell
  // is marked playing before its session has opened: a row plays once the
  // core reports a played time for its window, which moves the row's cursor.
  CShotCore::waitFor(
      [timeLine, start] {
        for (int row = 0; row < kChannels; ++row)
          if (timeLine->timePanel()->item(row)->currentTime() < start)
            return false;
        return true;
      },
      20000);
  CShotCore::settle(500);  // the cells paint their pictures
  return sheetOf(owner.get());
}

QWidget* downloadByTimeScene(const ShotContext&)
{
  // The dialog reads the record while it lives: both go together.
  struct CRecordDialog : CDownloadByTimeDialog {
    explicit CRecordDialog(std::unique_ptr<Tarsk_RecordInfo> record)
        : CDownloadByTimeDialog(record.get()), m_record(std::move(record))
    {
    }
    std::unique_ptr<Tarsk_RecordInfo> m_record;
  };
  auto record = std::make_unique<Tarsk_RecordInfo>();
  std::memset(record.get(), 0, sizeof *record);
  record->Source = 1;
  record->RecordType = 3;
  const QDateTime begin(QDate(2026, 3, 10), QTime(9, 0, 0));
  record->BeginTime = begin.toSecsSinceEpoch();
  record->EndTime = begin.addSecs(1800).toSecsSinceEpoch();
  // The dialog on a stretch of the window behind it, as it opens over the page.
  auto* backdrop = new QWidget;
  backdrop->resize(440, 220);
  fillWithWindowBack(backdrop);
  auto* dialog = new CRecordDialog(std::move(record));
  dialog->setParent(backdrop, Qt::Widget);
  dialog->adjustSize();
  dialog->move((backdrop->width() - dialog->width()) / 2, (backdrop->height() - dialog->height()) / 2);
  return backdrop;
}

}  // namespace playback_scenes

AMBREL_SHOT_SCENE(QStringLiteral("playback-list"), playback_scenes::listScene);
AMBREL_SHOT_SCENE(QStringLiteral("playback-timeline"), playback_scenes::timelineScene);
AMBREL_SHOT_SCENE(QStringLiteral("download-by-time"), playback_scenes::downloadByTimeScene);
