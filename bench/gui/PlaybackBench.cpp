// The playback page on an X server, over the real core, the gateway and the
// device emulator, in two parts.
//
// Nine cells at 8x: nine emulated cameras are recorded by the core's manual
// recording into local files; the page's file panel finds them by a local
// search, and its Play button plays one after another in nine cells; the
// Fast button brings each to 8x. While they play it counts the pictures
// painted into every cell's picture area, takes the player stand-in's
// decoded count of the same interval (painted/decoded is the ratio to read)
// and measures how late a 10 ms timer of the GUI thread fires, with the CPU
// the GUI thread and the program took and the machine's load. The files are
// shorter than warm-up and interval at 8x: each cell is sought back to its
// start when its position report passes a mark, so no cell reaches its end.
//
// Time-line drag: the time-line record panel in a window of its own, nine
// rows of 500 records of one day, dragged across by mouse moves with the
// left button held. Each move is timed until its repaint has been painted
// and handed to the X server; the same panel emptied of its records (the
// same rows, cursors and ruler) is the peer, measured in alternating rounds.
//
// Without a display it starts itself again under xvfb-run. --only=playback
// or --only=timeline runs one part.
#include "GuiBenchSupport.h"
#include "PaintCounter.h"
#include "ShownCells.h"

#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "playback/PlaybackWidget.h"
#include "playback/TimeAxle.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"
#include "widgets/ModelManager.h"

#include "TarskClient.h"
#include "TarskRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace GuiBench;

const char kProgram[] = "bench_playback";
constexpr int kCameras = 9;
constexpr int kStream = 0;             // the main stream is recorded
constexpr int kRecordSeconds = 40;     // one pass at 8x takes 5 s
constexpr int kRewindAtPermille = 600; // reports come each second, 200 per mill apart at 8x
constexpr int kFastSteps = 3;          // 1x, 2x, 4x, 8x
constexpr int kEightTimes = 8192;      // the core's speed value of 8x (1024 is 1x)
constexpr int kPlaybackBase = 256;
constexpr int kWarmUpMs = 2000;
constexpr int kMeasureMs = 10000;
constexpr int kTimerMs = 10;

constexpr int kRows = CPlaybackRecordTime::kRows;
constexpr int kSegments = 500;
constexpr int kSegmentSeconds = 120;  // of the 172 s each record has in the day
constexpr int kRounds = 3;            // alternating rounds of each peer
constexpr int kMoveStep = 4;          // pixels per mouse move
constexpr int kMovesOut = 100;        // moves to one side, then twice as many back and again

// Nine one-channel cameras whose main stream is a D1 picture.
const SEmulatedDevices kNineCameras{kCameras, 110, "Cam", 1, kStream, 704, 576};

// Records every camera's main stream for kRecordSeconds by the core's manual
// recording in live windows without a picture area.
bool recordCameras(CGlobalLogic* gateway, const std::vector<int>& ids, const QString& disk)
{
  Tarsk_RecordSettings settings;
  settings.LeaveSpace = 1;
  settings.Disks.push_back(QFile::encodeName(disk).toStdString());
  if (!QDir().mkpath(disk) || Tarsk_Client_SetRecordSettings(&settings) != 1) {
    std::fprintf(stderr, "bench_playback: no record disk\n");
    return false;
  }
  QSet<long> started;
  QObject context;
  QObject::connect(gateway, &CGlobalLogic::realPlayStarted, &context,
                   [&started](long device, int, int) { started.insert(device); });
  for (int window = 0; window < kCameras; ++window) {
    Tarsk_Client_CreatePlayWindow(window, 0, 0);
    gateway->startPreview(ids[size_t(window)], 0, window, kStream);
  }
  if (!runEventsUntil([&] { return int(started.size()) >= kCameras; }, 30000)) {
    std::fprintf(stderr, "bench_playback: %d of %d streams started\n", int(started.size()), kCameras);
    return false;
  }
  for (int window = 0; window < kCameras; ++window)
    gateway->startManualRecord(window);
  const bool recording = runEventsUntil([] {
    for (int window = 0; window < kCameras; ++window)
      if (Tarsk_Client_isRecording(window) != 1)
        return false;
    return true;
  }, 10000);
  runEventsFor(kRecordSeconds * 1000);
  for (int window = 0; window < kCameras; ++window)
    gateway->stopManualRecord(window);
  runEventsUntil([] {
    for (int window = 0; window < kCameras; ++window)
      if (Tarsk_Client_isRecording(window) != 0)
        return false;
    return true;
  }, 10000);
  for (int window = 0; window < kCameras; ++window)
    gateway->stopPreviewByWnd(window);
  if (!recording)
    std::fprintf(stderr, "bench_playback: not every window recorded\n");
  return recording;
}

// The row of the page's file panel with each camera's longest record, in
// camera order; empty when a camera has none.
std::vector<int> longestRows(const CPlaybackRecordList* list, const std::vector<int>& ids)
{
  std::map<int, std::pair<int, int64_t>> best;  // device: row, length
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    Tarsk_RecordInfo record;
    std::memset(&record, 0, sizeof record);
    list->rowToRecord(list->model()->item(row), &record);
    const int64_t length = record.EndTime - record.BeginTime;
    auto found = best.find(record.DeviceId);
    if (found == best.end() || length > found->second.second)
      best[record.DeviceId] = {row, length};
  }
  std::vector<int> rows;
  for (int id : ids) {
    const auto found = best.find(id);
    if (found == best.end())
      return {};
    rows.push_back(found->second.first);
  }
  return rows;
}

int playNineCellsAtEightTimes(CGlobalLogic* gateway, const QString& home)
{
  const std::vector<int> ids = addDevices(gateway, kNineCameras, kProgram);
  if (ids.empty())
    return 2;
  QElapsedTimer recordClock;
  recordClock.start();
  if (!recordCameras(gateway, ids, home + QStringLiteral("/records")))
    return 2;
  std::printf("recorded: %d cameras of 704x576 at 25 fps for %d s each by manual recording (%.1f s)\n", kCameras,
              kRecordSeconds, recordClock.elapsed() / 1000.0);

  int result = 0;
  CPlaybackWidget page(nullptr, kPlaybackBase);
  page.resize(1900, 1150);
  page.show();
  CDisplayWidget* area = page.displayArea();
  CVideoWnd* grid = area->grid();
  runEventsUntil([&] { return grid->isVisible() && area->registeredCount() == 64; }, 5000);
  page.toolBar()->splitBox()->setCurrentIndex(2);  // "Split 9"
  runEventsUntil([&] { return area->getWindowMode() == kCameras; }, 2000);

  // The local search of the page fills its file panel.
  const QDateTime now = QDateTime::currentDateTime();
  for (int id : ids)
    page.onQueryLocalRecord(id, 0, now.addSecs(-3600), now.addSecs(60), 0);
  const std::vector<int> rows = longestRows(page.filePanel(), ids);
  if (rows.empty()) {
    std::fprintf(stderr, "bench_playback: the local search found no record of some camera (%d rows)\n",
                 page.filePanel()->model()->rowCount());
    return 2;
  }
  int64_t shortest = -1;
  for (int row : rows) {
    Tarsk_RecordInfo record;
    page.filePanel()->rowToRecord(page.filePanel()->model()->item(row), &record);
    const int64_t length = record.EndTime - record.BeginTime;
    shortest = shortest < 0 ? length : std::min(shortest, length);
  }
  std::printf("local search: %d rows, the shortest of the nine played records is %lld s\n",
              page.filePanel()->model()->rowCount(), static_cast<long long>(shortest));

  CPaintCounter counter(cellFrames(grid, kCameras));

  // Play: select the row, press Play; the page moves on to the next cell.
  QElapsedTimer firstPictures;
  firstPictures.start();
  page.onActiveWnd(0);
  QToolButton* play = page.toolBar()->button(CPlaybackToolBtnPanel::PlayPause);
  for (int row : rows) {
    page.filePanel()->table()->selectRow(row);
    play->click();
  }
  // Fast: make each cell current and press Fast until 8x.
  int atEightTimes = 0;
  for (int cell = 0; cell < kCameras; ++cell) {
    page.onActiveWnd(cell);
    for (int step = 0; step < kFastSteps; ++step)
      page.toolBar()->button(CPlaybackToolBtnPanel::Fast)->click();
    atEightTimes += Tarsk_Client_GetPlaySpeed(kPlaybackBase + cell) == kEightTimes ? 1 : 0;
  }
  std::printf("speed: %d of %d cells at 8x after %d presses of Fast each\n", atEightTimes, kCameras, kFastSteps);
  if (atEightTimes != kCameras)
    result = 3;

  // The files are short: a cell past the mark is sought back to its start.
  int rewinds = 0;
  QObject rewinder;
  QObject::connect(gateway, &CGlobalLogic::playbackTimePos, &rewinder, [&rewinds](long window, long position, long) {
    if (window >= kPlaybackBase && window < kPlaybackBase + kCameras && position >= kRewindAtPermille) {
      Tarsk_Client_SeekPlayback(int32_t(window), 0);
      ++rewinds;
    }
  });

  CShownCells shown(grid, counter, kCameras);
  const bool allShown = runEventsUntil([&] { return shown.count() == kCameras; }, 30000);
  std::printf("cells showing video: %d of %d, %lld ms after the first Play\n", shown.count(), kCameras,
              static_cast<long long>(firstPictures.elapsed()));
  if (!allShown)
    result = 3;
  runEventsFor(kWarmUpMs);

  rewinds = 0;
  const SPlayingInterval interval = measurePlayingInterval(counter, kMeasureMs, kTimerMs);

  int playingAtEnd = 0;
  int fastAtEnd = 0;
  for (int cell = 0; cell < kCameras; ++cell) {
    playingAtEnd += cellOf(grid, cell)->isPlaying() ? 1 : 0;
    fastAtEnd += Tarsk_Client_GetPlaySpeed(kPlaybackBase + cell) == kEightTimes ? 1 : 0;
  }
  std::printf("cells after the interval: %d playing, %d at 8x; %d seeks back to the start in it\n", playingAtEnd,
              fastAtEnd, rewinds);
  printPictureRates(counter, interval);
  printTimerLateness(interval, kTimerMs);
  std::printf("CPU in the interval: GUI thread %.0f%%, the whole program %.2f cores; load average %s\n",
              100 * interval.guiCpu / interval.seconds, interval.processCpu / interval.seconds,
              loadAverage().constData());
  std::fflush(stdout);
  if (playingAtEnd != kCameras || fastAtEnd != kCameras)
    result = 3;

  QObject::disconnect(gateway, &CGlobalLogic::playbackTimePos, &rewinder, nullptr);
  for (int cell = 0; cell < kCameras; ++cell)
    gateway->stopPlayback(kPlaybackBase + cell);
  waitUntilNoCellPlays(grid, kCameras);
  return result;
}

// ---- time-line drag ---------------------------------------------------------

// Record r of a row: 120 s in its 172.8 s share of the day, the rows a little
// apart, the four record types in turn.
Tarsk_RecordInfo timeLineRecord(int row, int index, qint64 dayStart)
{
  Tarsk_RecordInfo record;
  std::memset(&record, 0, sizeof record);
  record.DeviceId = 900 + row;
  record.Channel = 0;
  record.Source = 1;
  record.RecordType = 1 + (index + row) % 4;
  record.BeginTime = dayStart + qint64(index) * 86400 / kSegments + row * 7;
  record.EndTime = record.BeginTime + kSegmentSeconds;
  std::snprintf(record.FileName, sizeof record.FileName, "ch%02d_%03d.dav", row + 1, index);
  return record;
}

void fillTimeLine(CPlaybackRecordTime& panel, qint64 dayStart)
{
  for (int row = 0; row < kRows; ++row)
    for (int index = 0; index < kSegments; ++index) {
      const Tarsk_RecordInfo record = timeLineRecord(row, index, dayStart);
      panel.onRecordSearched(record.DeviceId, record.Channel, record, 0);
    }
}

struct SDragRound {
  std::vector<double> ms;      // per move, until its repaint was handed on
  quint64 rowPaints = 0;       // paints of the row items in the round
  int moves = 0;
  int scrolled = 0;            // the ruler's scroll offset moved at all
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// One drag over the first row: out to the right, twice as far back and out
// again to where it began. Each move is timed from its delivery until the
// window's update request has painted the rows and flushed them.
SDragRound dragRound(CPlaybackRecordTime& panel, CPaintCounter& rowCounter)
{
  CTimePanel* timeLine = panel.timePanel();
  CTimePanelItem* row = timeLine->item(0);
  QWidget* window = panel.window();
  SDragRound round;
  QPoint at(row->width() / 2, row->height() / 2);
  const int startOffset = timeLine->axle()->scrollOffset();
  sendMouse(row, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  runEventsFor(20);
  rowCounter.reset();
  const int legs[] = {kMovesOut, -2 * kMovesOut, kMovesOut};
  for (int leg : legs) {
    const int step = leg > 0 ? kMoveStep : -kMoveStep;
    for (int move = 0; move < std::abs(leg); ++move) {
      const quint64 paintsBefore = rowCounter.total();
      at.rx() += step;
      QElapsedTimer clock;
      clock.start();
      sendMouse(row, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
      // Should the request not have been posted yet, the loop brings it.
      QDeadlineTimer deadline(1000);
      while (rowCounter.total() < paintsBefore + kRows && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      round.ms.push_back(clock.nsecsElapsed() / 1e6);
      ++round.moves;
      round.scrolled += timeLine->axle()->scrollOffset() != startOffset ? 1 : 0;
    }
  }
  sendMouse(row, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  round.rowPaints = rowCounter.total();
  runEventsFor(20);
  return round;
}

int segmentsShown(const CPlaybackRecordTime& panel)
{
  int segments = 0;
  for (int row = 0; row < panel.timePanel()->rowCount(); ++row)
    segments += panel.timePanel()->item(row)->segments().size();
  return segments;
}

int dragTheTimeLine()
{
  CPlaybackRecordTime panel(kPlaybackBase);
  panel.setWindowTitle(QStringLiteral("time line"));
  // Every row visible: the page's panel is 100 px high and would show three.
  panel.resize(1600, CTimePanel::kAxleHeight + kRows * CTimePanelItem::kHeight + 40);
  panel.show();
  if (!runEventsUntil([&] { return panel.isVisible() && panel.windowHandle() && panel.windowHandle()->isExposed(); },
                      5000)) {
    std::fprintf(stderr, "bench_playback: the time-line window was not shown\n");
    return 2;
  }
  const qint64 dayStart = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toSecsSinceEpoch();
  fillTimeLine(panel, dayStart);  // opens the nine rows
  runEventsFor(200);
  if (panel.timePanel()->rowCount() < kRows) {
    std::fprintf(stderr, "bench_playback: the time line has %d rows\n", panel.timePanel()->rowCount());
    return 2;
  }
  QVector<QWidget*> rows;
  for (int row = 0; row < kRows; ++row)
    rows.append(panel.timePanel()->item(row));
  CPaintCounter rowCounter(rows);

  SDragRound full, empty;
  auto add = [](SDragRound& into, const SDragRound& round) {
    into.ms.insert(into.ms.end(), round.ms.begin(), round.ms.end());
    into.rowPaints += round.rowPaints;
    into.moves += round.moves;
    into.scrolled += round.scrolled;
  };
  int fullSegments = 0;
  for (int r = 0; r < kRounds; ++r) {
    if (r > 0)
      fillTimeLine(panel, dayStart);
    runEventsFor(100);
    fullSegments = segmentsShown(panel);
    add(full, dragRound(panel, rowCounter));
    panel.onClearRecordList();  // the same rows, ruler and cursors without records
    runEventsFor(100);
    add(empty, dragRound(panel, rowCounter));
  }
  const int width = panel.timePanel()->item(0)->width();
  std::printf("time line: %d rows of %d px, %d segments (%d per row) over one day, span %d s; %d moves of %d px "
              "per peer in %d alternating rounds\n",
              kRows, width, fullSegments, fullSegments / kRows, panel.timePanel()->axle()->span(), full.moves,
              kMoveStep, kRounds);
  const double fullMedian = percentile(full.ms, 0.5);
  const double emptyMedian = percentile(empty.ms, 0.5);
  std::printf("repaint with %d segments: median %.3f ms, p99 %.3f ms, max %.3f ms (%.2f row paints per move)\n",
              fullSegments, fullMedian, percentile(full.ms, 0.99), maximum(full.ms),
              full.moves ? double(full.rowPaints) / full.moves : 0.0);
  std::printf("repaint with 0 segments: median %.3f ms, p99 %.3f ms, max %.3f ms (%.2f row paints per move)\n",
              emptyMedian, percentile(empty.ms, 0.99), maximum(empty.ms),
              empty.moves ? double(empty.rowPaints) / empty.moves : 0.0);
  std::printf("repaint %d segments / 0 segments: median %.2f, p99 %.2f\n", fullSegments,
              emptyMedian > 0 ? fullMedian / emptyMedian : 0.0,
              percentile(empty.ms, 0.99) > 0 ? percentile(full.ms, 0.99) / percentile(empty.ms, 0.99) : 0.0);
  std::fflush(stdout);
  const bool everyRowPainted = full.rowPaints >= quint64(full.moves) * kRows &&
                               empty.rowPaints >= quint64(empty.moves) * kRows;
  if (!everyRowPainted || full.scrolled == 0) {
    std::fprintf(stderr, "bench_playback: the drag did not scroll and repaint every row\n");
    return 3;
  }
  return 0;
}

int run(const QString& only)
{
  QTemporaryDir home;
  if (!makeHome(home, kNineCameras, kProgram))
    return 2;
  std::printf("platform: %s, load average %s\n", qPrintable(QGuiApplication::platformName()),
              loadAverage().constData());
  if (only != QLatin1String("timeline"))
    warmStreamCache(kNineCameras);
  applySkin();

  CModelManager::instance();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (!logIn(gateway, kProgram))
    return 2;

  int result = 0;
  // The time line first, while no stream runs beside it.
  if (only != QLatin1String("playback"))
    result = std::max(result, dragTheTimeLine());
  if (only != QLatin1String("timeline"))
    result = std::max(result, playNineCellsAtEightTimes(gateway, home.path()));
  CGlobalLogic::release();
  CModelManager::release();
  return result;
}

}  // namespace

int main(int argc, char* argv[])
{
  return runBenchApplication(argc, argv, kProgram, [] {
    QString only;
    for (const QString& argument : QCoreApplication::arguments())
      if (argument.startsWith(QLatin1String("--only=")))
        only = argument.mid(7);
    return run(only);
  });
}
