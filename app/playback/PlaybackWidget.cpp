/*
 * Joins the parts of the playback page. buildLayout creates them and wire connects them; from then
 * on searches go to the gateway as queries, the records found come back to both record panels, and
 * the panels' play requests end in the gateway's playbackByFile. Cell or row r stands for window
 * m_firstWindow + r. The bar's buttons act on m_currentWindow through m_currentPanel, and the
 * bar's play state is read from the core again after the gateway's reports.
 */
#include "PlaybackWidget.h"

#include "gateway/ChannelKey.h"
#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "playback/PlaybackRecordList.h"
#include "playback/PlaybackRecordTime.h"
#include "playback/PlaybackSearchDevice.h"
#include "playback/PlaybackSearchLocal.h"
#include "playback/PlaybackToolBtnPanel.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include "TarskClient.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPlaybackCells = 64;
constexpr int kNormalSpeed = 1024;
constexpr int kLocalFileKind = 3;
// The core's play status of a window.
constexpr int kPlaying = 1;
constexpr int kPaused = 2;
constexpr int kStepping = 4;

}  // namespace

CPlaybackWidget::CPlaybackWidget(QWidget* parent, int firstWindow)
    : CDropWidget(parent),
      m_gateway(CGlobalLogic::instance()),
      m_firstWindow(firstWindow),
      m_currentWindow(firstWindow),
      m_display(new CDisplayWidget(this, 2, firstWindow, kPlaybackCells))
{
  setAcceptDrops(true);
  // Four cells match the bar's split box, which starts at index 1 without announcing it.
  m_display->setWindowMode(4);
  // wire connects the widgets that buildLayout creates, so it has to come second.
  buildLayout();
  wire();
}

QToolButton* CPlaybackWidget::toggleButton(const QString& unchecked, const QString& checked, QSize iconSize)
{
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("ToggleButton"));
  button->setCheckable(true);
  button->setToolTip(tr("Toggle"));
  button->setAccessibleName(tr("Toggle"));
  QIcon icon;
  icon.addFile(skinPath() + unchecked, QSize(), QIcon::Normal, QIcon::Off);
  icon.addFile(skinPath() + checked, QSize(), QIcon::Normal, QIcon::On);
  button->setIcon(icon);
  button->setIconSize(iconSize);
  return button;
}

void CPlaybackWidget::buildLayout()
{
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
  m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_display, 0, 0);

  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setRange(0, 1000);
  m_slider->setAccessibleName(tr("Playback position"));
  m_slider->installEventFilter(this);
  grid->addWidget(m_slider, 1, 0);

  // With the page as its parent, the bar looks there for an onOpenFile() slot to connect its Open
  // File button to.
  m_toolBar = new CPlaybackToolBtnPanel(this);
  m_toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_toolBar->setFixedHeight(52);
  grid->addWidget(m_toolBar, 2, 0);

  m_panelToggle = toggleButton(QStringLiteral("/icons/PanelUpArrow.png"), QStringLiteral("/icons/PanelDownArrow.png"),
                               QSize(192, 9));
  m_panelToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_panelToggle->setFixedHeight(9);
  // Both tips say "Toggle": the names say what each one shows or hides.
  m_panelToggle->setAccessibleName(tr("Show or hide the record panel"));
  grid->addWidget(m_panelToggle, 3, 0);

  m_filePanel = new CPlaybackRecordList(m_firstWindow, this);
  m_timePanel = new CPlaybackRecordTime(m_firstWindow, this);
  for (CPlaybackRecordBase* panel : {static_cast<CPlaybackRecordBase*>(m_filePanel),
                                     static_cast<CPlaybackRecordBase*>(m_timePanel)}) {
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panel->setFixedHeight(100);
    panel->hide();
  }
  grid->addWidget(m_filePanel, 4, 0);
  grid->addWidget(m_timePanel, 5, 0);
  // This agrees with the bar, whose panel box starts at "File"; that first change was emitted
  // before wire could connect to it.
  m_currentPanel = m_filePanel;

  m_searchToggle = toggleButton(QStringLiteral("/icons/PanelRightArrow.png"),
                                QStringLiteral("/icons/PanelLeftArrow.png"), QSize(9, 192));
  m_searchToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_searchToggle->setFixedWidth(9);
  m_searchToggle->setAccessibleName(tr("Show or hide the search panel"));
  grid->addWidget(m_searchToggle, 0, 1, 4, 1);

  m_searchTabs = new QTabWidget(this);
  m_searchTabs->setObjectName(QStringLiteral("TabSearchRecord"));
  m_localSearch = new CPlaybackSearchLocal(m_searchTabs);
  m_deviceSearch = new CPlaybackSearchDevice(m_searchTabs);
  m_searchTabs->addTab(m_localSearch, tr("Local"));
  m_searchTabs->addTab(m_deviceSearch, tr("Device"));
  m_searchTabs->setFixedWidth(210);
  m_searchTabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  grid->addWidget(m_searchTabs, 0, 2, 6, 1);
}

void CPlaybackWidget::wire()
{
  // The two toggles work in opposite ways: checked hides the search tabs, but checked shows the
  // record panel.
  connect(m_searchToggle, &QToolButton::toggled, m_searchTabs, &QWidget::setHidden);
  connect(m_panelToggle, &QToolButton::toggled, this, &CPlaybackWidget::onToggleRecordPannel);
  connect(m_display, &CDisplayWidget::activeWnd, this, &CPlaybackWidget::onActiveWnd);
  connect(m_display, &CDisplayWidget::activeWnd, m_timePanel, &CPlaybackRecordTime::onChangeCurrentItem);
  connect(m_gateway, &CGlobalLogic::recordSearched, m_filePanel, &CPlaybackRecordList::onRecordSearched);
  connect(m_gateway, &CGlobalLogic::recordSearched, m_timePanel, &CPlaybackRecordTime::onRecordSearched);
  connect(m_filePanel, &CPlaybackRecordList::playAlarmRecord, this, &CPlaybackWidget::onPlaybackAlarmRecord);
  connect(m_filePanel, &CPlaybackRecordList::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByFile);
  connect(m_filePanel, &CPlaybackRecordList::playbackStoped, this, &CPlaybackWidget::showCurrentWindowState);
  connect(m_filePanel, &CPlaybackRecordList::playbackPaused, this, &CPlaybackWidget::showCurrentWindowState);
  connect(m_timePanel, &CPlaybackRecordTime::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByTime);
  connect(m_timePanel, &CPlaybackRecordTime::currentItemChanged, this, &CPlaybackWidget::onActiveWnd);
  connect(m_searchTabs, &QTabWidget::currentChanged, m_filePanel, &CPlaybackRecordList::onGetRecordSource);
  connect(m_gateway, &CGlobalLogic::playbackStoped, this, &CPlaybackWidget::onStoped);
  wireSearches();
  // The bar shows the current window's state as the core has it; what the
  // gateway reports of a window is only the occasion to look again.
  connect(this, &CPlaybackWidget::emitChangedStopedStyle, m_toolBar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
  connect(this, &CPlaybackWidget::emitChangedPausedStyle, m_toolBar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
  connect(m_gateway, &CGlobalLogic::emitChangedStopedStyle, this, &CPlaybackWidget::showCurrentWindowState);
  connect(m_gateway, &CGlobalLogic::emitChangedPausedStyle, this, &CPlaybackWidget::showCurrentWindowState);
  // onStoped is connected to the same signal further up and runs first, so the cell is opened or
  // closed before the bar is refreshed.
  connect(m_gateway, &CGlobalLogic::playbackStoped, this, &CPlaybackWidget::showCurrentWindowState);
  // The gateway and the page both have these two signals, and connecting by name lets one loop
  // serve both. Names are matched at run time: after a rename the code still compiles, but the
  // connection is missing.
  for (QObject* sender : {static_cast<QObject*>(m_gateway), static_cast<QObject*>(this)}) {
    connect(sender, SIGNAL(playbackSlowedSpeed(int)), m_toolBar, SLOT(onSlowedSpeed(int)));
    connect(sender, SIGNAL(playbackFastedSpeed(int)), m_toolBar, SLOT(onFastedSpeed(int)));
  }
  connect(m_gateway, &CGlobalLogic::playbackTimePos, this, &CPlaybackWidget::onPlayTimeChanged);
  connect(m_gateway, &CGlobalLogic::openPlaybackRsp, m_display, &CDisplayWidget::onOpenVideo);
  connect(m_gateway, &CGlobalLogic::closePlayBackRsp, m_display, &CDisplayWidget::onCloseVideo);
  connect(this, &CPlaybackWidget::emitclosePlayWnd, m_display, &CDisplayWidget::onCloseVideo);
  connect(m_toolBar, &CPlaybackToolBtnPanel::playOrPause, this, &CPlaybackWidget::onPlayOrPause);
  connect(m_toolBar, &CPlaybackToolBtnPanel::stop, this, &CPlaybackWidget::onStopBtnClicked);
  connect(m_toolBar, &CPlaybackToolBtnPanel::slow, this, &CPlaybackWidget::onSlowBtnClicked);
  connect(m_toolBar, &CPlaybackToolBtnPanel::fast, this, &CPlaybackWidget::onFastBtnClicked);
  connect(m_toolBar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, this, &CPlaybackWidget::onToggleRecordPanelType);
  connect(m_toolBar, &CPlaybackToolBtnPanel::changeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
  connect(m_toolBar, &CPlaybackToolBtnPanel::changeSynPlayState, m_timePanel, &CPlaybackRecordTime::onSynPlayStateChanged);
  connect(m_toolBar, &CPlaybackToolBtnPanel::emitMaximizeWindow, m_display, &CDisplayWidget::showFullScreen);
  connect(m_display, &CDisplayWidget::setWndModeNum, m_toolBar, &CPlaybackToolBtnPanel::onSetWndModeNum);
}

// A search empties both record panels, opens the record panel when it found
// channels to ask for, and sends one query per channel to the core.
void CPlaybackWidget::wireSearches()
{
  for (QObject* search : {static_cast<QObject*>(m_localSearch), static_cast<QObject*>(m_deviceSearch)}) {
    connect(search, SIGNAL(preSearchRecord()), m_filePanel, SLOT(onClearRecordList()));
    connect(search, SIGNAL(preSearchRecord()), m_timePanel, SLOT(onClearRecordList()));
    // setChecked leads through toggled to onToggleRecordPannel; a panel that is already open stays
    // open, as an unchanged state emits nothing.
    connect(search, SIGNAL(noticeHasSelectedChannels(bool)), m_panelToggle, SLOT(setChecked(bool)));
    connect(m_toolBar, SIGNAL(emitChangeRecordPanelType(int)), search, SLOT(onChangeRecordPannelType(int)));
  }
  // The signal carries a bool reference that the search reads right after the emit, so this has to
  // remain a direct connection.
  connect(m_deviceSearch, &CPlaybackSearchDevice::isDownloading, m_filePanel, &CPlaybackRecordList::onIsDownloading);
  connect(m_deviceSearch, &CPlaybackSearchDevice::recordTypeSearch, m_timePanel,
          &CPlaybackRecordTime::onRecordTypeSearch);
  connect(m_localSearch, &CPlaybackSearchLocal::queryRecord, this, &CPlaybackWidget::onQueryLocalRecord);
  connect(m_deviceSearch, &CPlaybackSearchDevice::queryRecord, this, &CPlaybackWidget::onQueryDeviceRecord);
}

void CPlaybackWidget::onQueryLocalRecord(long device, int channel, const QDateTime& begin, const QDateTime& end,
                                         int type)
{
  m_gateway->queryLocalRecordByChannel(int(device), channel, begin, end, type);
}

void CPlaybackWidget::onQueryDeviceRecord(long device, int channel, const QDateTime& begin, const QDateTime& end,
                                          int type, int sequence)
{
  m_gateway->queryDeviceRecord(int(device), channel, begin, end, type, sequence);
}

// Plays the records in the current window, enters them in the time panel's row for that cell and
// moves on to the next cell. One checked record whose channel is already shown refuses the whole
// list before anything has started.
void CPlaybackWidget::onPlaybackRecordsByFile(QList<Tarsk_RecordInfo> records)
{
  for (const Tarsk_RecordInfo& record : records) {
    if (record.Source == 0)
      break;
    if (m_display->isChannelShown(record.DeviceId, record.Channel)) {
      Tarsk_DeviceInfo device;
      std::memset(&device, 0, sizeof device);
      m_gateway->getDeviceInfo(record.DeviceId, &device);
      // The length is bounded by the array, so a name that fills it without a closing null is not
      // read past its end. The memset above leaves the name empty if the lookup writes nothing.
      const QString name = QString::fromLocal8Bit(device.Name, int(qstrnlen(device.Name, sizeof device.Name)));
      FancyMessageBox::showMessage(
          tr("Device %1 channel %2 is playing, close this channel first please").arg(name).arg(record.Channel + 1));
      return;
    }
  }
  // Noted before the start, because the row has to be that of the cell the records begin in;
  // activeNext comes last, since it moves the current cell on.
  const int startedCell = currentCell();
  if (m_gateway->playbackByFile(m_currentWindow, records, QDateTime()) <= 0)
    return;
  m_timePanel->onPlayRecordsDirect(startedCell, records);
  m_display->activeNext();
}

void CPlaybackWidget::onPlaybackAlarmRecord(Tarsk_RecordInfo record)
{
  const QList<Tarsk_RecordInfo> records{record};
  // The cast keeps the low 32 bits as an unsigned number, which is also how the time panel reads a
  // record time.
  const QDateTime begin = QDateTime::fromSecsSinceEpoch(static_cast<uint32_t>(record.BeginTime));
  if (m_gateway->playbackByFile(m_currentWindow, records, begin) > 0)
    m_timePanel->onPlayRecordsDirect(currentCell(), records);
}

// Row r plays in window m_firstWindow + r, whichever window is current. The records come from the
// row itself, so this start does not hand them back to the panel as the other two do.
void CPlaybackWidget::onPlaybackRecordsByTime(int row, QList<Tarsk_RecordInfo> records, QDateTime start)
{
  m_gateway->playbackByFile(m_firstWindow + row, records, start);
}

// Counts bytes in the local encoding and not characters: in UTF-8 a path of 100 two-byte letters
// takes 200. A path of exactly kMaxPathBytes still fits.
bool CPlaybackWidget::pathFits(const QString& path)
{
  return path.toLocal8Bit().size() <= kMaxPathBytes;
}

void CPlaybackWidget::onOpenFile()
{
  if (m_display->isActivePlaying()) {
    FancyMessageBox::showMessage(tr("this window is playing, please close video first"));
    return;
  }
  const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QString(),
                                                    tr("H264 Record File") + QStringLiteral("(*.h264)"));
  if (path.isEmpty())
    return;
  onPlayLocalFile(path);
}

void CPlaybackWidget::onPlayLocalFile(const QString& path)
{
  // The core takes the path in a fixed field: a longer one would be cut to
  // another file's name.
  if (!pathFits(path)) {
    FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
    return;
  }
  Tarsk_RecordInfo record;
  // memcpy below copies no closing null, so a path shorter than the field is ended by these zeros.
  // The copy has no bound of its own and depends on the pathFits test above.
  std::memset(&record, 0, sizeof record);
  record.Source = 0;
  record.FileSize = int(path.size());
  const QByteArray bytes = path.toLocal8Bit();
  std::memcpy(record.FileName, bytes.constData(), size_t(bytes.size()));
  m_gateway->playbackByFile(m_currentWindow, {record}, QDateTime());
}

// Makes a cell current; a negative one selects the first window. m_currentWindow is set first,
// because the core is asked by it and showCurrentWindowState reads it. For a local file the slider
// returns to 0 when nothing plays, and a running one sends its speed to both tips: 2048 gives Fast
// X2 and a plain Slow.
void CPlaybackWidget::onActiveWnd(int cell)
{
  m_currentWindow = cell < 0 ? m_firstWindow : m_firstWindow + cell;
  int32_t kind = 0;
  const int status = Tarsk_Client_GetPlayStatus(m_currentWindow, &kind);
  if (kind == kLocalFileKind) {
    if (status == 0) {
      m_slider->setValue(0);
    } else if (status == 1) {
      const int speed = Tarsk_Client_GetPlaySpeed(m_currentWindow);
      if (speed > 0) {
        emit playbackFastedSpeed(speed);
        emit playbackSlowedSpeed(speed);
      }
    }
  }
  m_display->onActiveWnd(cell);
  showCurrentWindowState();
}

// Reports about other windows lead here too; asking the core about m_currentWindow keeps their
// state off the bar.
void CPlaybackWidget::showCurrentWindowState()
{
  showWindowState(Tarsk_Client_GetPlaybackStatus(m_currentWindow));
}

// emitChangedPausedStyle(false) stands for a running playback and enables Stop as well; a status
// other than 1, 2 and 4, such as 0, is shown as stopped.
void CPlaybackWidget::showWindowState(int status)
{
  switch (status) {
  case kPlaying: emit emitChangedPausedStyle(false); break;
  case kPaused:
  case kStepping: emit emitChangedPausedStyle(true); break;
  default: emit emitChangedStopedStyle(false); break;
  }
}

// Takes the progress report of one window. Position -1 means the end and closes the cell;
// otherwise the time moves the cursor in that window's row. If m_firstWindow were 64, window 66
// would move row 2.
void CPlaybackWidget::onPlayTimeChanged(long window, long position, long time)
{
  if (position == -1) {
    emit emitclosePlayWnd(int(window));
    // The file has ended: the window's session may still be closing.
    if (window == m_currentWindow)
      showWindowState(0);
    m_slider->setValue(0);
    return;
  }
  // Until a device session has opened and timed its first picture the core
  // reports a time of 0; the cursor stays where it was instead of leaving
  // the day for 1970.
  if (time != 0)
    m_timePanel->setItemCurrentTime(int(window - m_firstWindow),
                                    QDateTime::fromSecsSinceEpoch(static_cast<uint32_t>(time)));
  // Every row has its own cursor, but there is one slider: it follows the current window and is
  // hidden in time-line mode.
  if (m_slider->isVisible() && window == m_currentWindow)
    m_slider->setValue(int(position));
}

void CPlaybackWidget::onSeek(int position)
{
  Tarsk_Client_SeekPlayback(m_currentWindow, std::clamp(position, 0, 1000));
}

// Turns a mouse release on the slider into a seek: at x 100 of a width of 400 the value is 100 /
// 400 * 1000 = 250, and at x -8 the result of -20 is clamped to 0. The width is tested because it
// is the divisor. wire connects nothing to the slider's valueChanged, so the updates from
// onPlayTimeChanged ask for no seek.
bool CPlaybackWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_slider && event->type() == QEvent::MouseButtonRelease && m_slider->width() > 0) {
    const double x = static_cast<QMouseEvent*>(event)->position().x();
    // A release beside the groove would ask for a position outside the file.
    const int value = std::clamp(
        int(m_slider->minimum() + x / m_slider->width() * (m_slider->maximum() - m_slider->minimum())),
        m_slider->minimum(), m_slider->maximum());
    if (value != m_slider->sliderPosition()) {
      m_slider->setValue(value);
      onSeek(value);
    }
  }
  return CDropWidget::eventFilter(watched, event);
}

// With status 0 or 3 the current panel starts the cell's record; with another status it pauses or
// resumes. In that case both speed tips first go back to their plain text, as 1024 has no step of
// its own.
void CPlaybackWidget::onPlayOrPause()
{
  const int status = Tarsk_Client_GetPlaybackStatus(m_currentWindow);
  if (status != 0 && status != 3) {
    emit playbackSlowedSpeed(kNormalSpeed);
    emit playbackFastedSpeed(kNormalSpeed);
    m_currentPanel->onPlayOrPause(currentCell());
  } else {
    m_currentPanel->onPlayRecord(currentCell());
  }
}

void CPlaybackWidget::onStopBtnClicked()
{
  // StopPlayback takes the window number, where the panel's other controls take a cell.
  m_currentPanel->StopPlayback(m_currentWindow);
}

void CPlaybackWidget::onSlowBtnClicked()
{
  m_currentPanel->onPlaybackSlowed(currentCell());
}

void CPlaybackWidget::onFastBtnClicked()
{
  m_currentPanel->onPlaybackFasted(currentCell());
}

// The signal serves both ends of a playback: with stopped false it reports a start, and the cell
// is opened with device and channel packed into one key.
void CPlaybackWidget::onStoped(bool stopped, long device, int channel, int window)
{
  if (stopped) {
    m_display->onCloseVideo(window);
    return;
  }
  // The start names its own window: a list play has already moved the
  // current cell on.
  m_display->onOpenVideo(window, CChannelKey::pack(device, channel));
}

void CPlaybackWidget::onToggleRecordPannel(bool show)
{
  m_currentPanel->setVisible(show);
}

// Type 0 selects the file list and another value the time line. m_currentPanel is replaced last,
// because its old value tells whether a panel was open.
void CPlaybackWidget::onToggleRecordPanelType(int type)
{
  CPlaybackRecordBase* next = type != 0 ? static_cast<CPlaybackRecordBase*>(m_timePanel)
                                        : static_cast<CPlaybackRecordBase*>(m_filePanel);
  CPlaybackRecordBase* other = type != 0 ? static_cast<CPlaybackRecordBase*>(m_filePanel)
                                         : static_cast<CPlaybackRecordBase*>(m_timePanel);
  // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
  // whole page is out of view, and an open panel would then not be swapped.
  if (!m_currentPanel->isHidden()) {
    other->hide();
    next->show();
  }
  m_slider->setVisible(type == 0);
  m_currentPanel = next;
}
