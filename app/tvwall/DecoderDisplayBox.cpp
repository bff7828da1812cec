/*
 * Shows in a grid of cells what a decoder's digital channels are fed from, and sets a channel's
 * source when a camera is dropped on its cell. The device calls run on a worker thread:
 * showDecoder and setCellSource each fill a Call, startCall runs it, and onCallFinished takes the
 * answer back in the box's own thread. One call runs at a time, since the calls share the buffer
 * m_channelConfig. A change of decoder during a call is remembered and read afterwards.
 */
#include "DecoderDisplayBox.h"

#include "deviceconfig/channels/DigitalChannelRecord.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "liveview/VideoWnd.h"
#include "widgets/DialogTitle.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemModelDrag.h"
#include "widgets/LoadingWidget.h"
#include "widgets/ModelRoles.h"
#include "widgets/Skin.h"

#include "TarskClient.h"
#include "TarskConfigTypes.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QStackedWidget>
#include <QThread>

#include <algorithm>

namespace {

constexpr int kFirstCells = 36;
constexpr int kTitleHeight = 20;

bool deviceRecord(long device, Tarsk_DeviceInfo& info)
{
  initDeviceInfo(&info);
  return CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info) == 1;
}

}  // namespace

// One read of the record for showing, or one drop: a read, the new source
// written into the channel's block and the record written back.
struct CDecoderDisplayBox::Call {
  enum Kind { Show, Drop };
  Kind kind = Show;
  long decoder = 0;
  char* record = nullptr;       // the box's buffer, left to the call while it runs
  int channel = -1;             // Drop: the digital channel
  DigitalSource source;         // Drop: the camera
  void* cell = nullptr;         // Drop: the cell that shows it
  QString cellText;             // Drop: what the cell says once it is set
  int readResult = -1;
  int writeResult = -1;

  // Runs on the worker thread, so it keeps to its own fields and the buffer and leaves the widgets
  // to onCallFinished. Show reads with channel -1 and Drop with the one channel it is about to
  // change.
  void run()
  {
    readResult = Tarsk_Client_GetDeviceConfig_V2(static_cast<int32_t>(decoder), kind == Show ? -1 : channel,
                                                 CFG_TYPE_DIGITAL_CHANNEL, record, CDigitalChannelRecord::kSize, -1);
    // After a failed read nothing may be written back, as the buffer would not hold the channel's
    // present settings. writeResult keeps its -1, which finishDrop reports.
    if (kind == Show || readResult < 0)
      return;
    CDigitalChannelRecord view(record, CDigitalChannelRecord::kSize);
    view.setChannelEnabled(channel, true);
    view.setCurrentSource(channel, 1);
    view.setTimeSync(channel, true);
    // The sources are cleared before the camera goes in at entry 0; in the other order the new
    // entry would be wiped too. Fields not set here go back as they were read.
    view.clearSources(channel);
    view.setSource(channel, 0, source);
    writeResult = Tarsk_Client_SetDeviceConfig_V2(static_cast<int32_t>(decoder), channel, CFG_TYPE_DIGITAL_CHANNEL,
                                                  record, CDigitalChannelRecord::kSize);
  }
};

CDecoderDisplayBox::CDecoderDisplayBox(QWidget* parent)
    : QFrame(parent)
    , m_title(new CDialogTitle(this))
    , m_pages(new QStackedWidget(this))
    , m_videoWnd(new CVideoWnd(m_pages))
    , m_waiting(new CLoadingWidget(m_pages))
    , m_channelConfig(CDigitalChannelRecord::kSize, 0)
{
  setObjectName(QStringLiteral("CDecoderDisplayBox"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(1, 1, 1, 0);
  layout->setSpacing(0);
  m_title->setSkin(skinPath());
  m_title->setTextColor(skinColor(SkinTitleTextColor));
  m_title->setTitle(QString());
  m_title->setFixedHeight(kTitleHeight);
  // The box is a window of its own: only closing it is offered.
  m_title->maximizeButton()->hide();
  layout->addWidget(m_title, 0, 0);
  m_videoWnd->setOwnerBox(this);
  m_videoWnd->initWnd(DisplayPlayback, CVideoWnd::kMaxWindows, 6);
  m_videoWnd->SetShowWndNum(kFirstCells);
  m_pages->addWidget(m_videoWnd);
  m_pages->addWidget(m_waiting);
  m_waiting->setEnabled(false);
  layout->addWidget(m_pages, 1, 0);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("CDecoderDisplayBox{border:1px solid black;}"));
  // The program must not end under a call that is still in the core.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &CDecoderDisplayBox::waitForCall);
}

CDecoderDisplayBox::~CDecoderDisplayBox()
{
  waitForCall();
}

void CDecoderDisplayBox::waitForCall()
{
  // Deleting the thread also empties m_job, which startCall takes as the sign that a new call may
  // run.
  if (m_job) {
    m_job->wait();
    delete m_job.data();
  }
  m_call.reset();
}

// Rounds up to the next grid size in this list: 4 analog and 6 digital channels make 10 and get 16
// cells. No channels still give one cell, and more than 64 are cut to 64.
int CDecoderDisplayBox::cellCountFor(int channels)
{
  if (channels <= 1)
    return 1;
  if (channels <= 4)
    return 4;
  if (channels <= 8)
    return 8;
  if (channels == 9)
    return 9;
  if (channels <= 16)
    return 16;
  if (channels <= 25)
    return 25;
  if (channels <= 36)
    return 36;
  return 64;
}

int CDecoderDisplayBox::digitalChannels(const Tarsk_DeviceInfo& decoder)
{
  // A count of 40 is taken as 32, the channels a record has room for, and a negative one as 0.
  return std::clamp(decoder.DigitalChan, 0, CDigitalChannelRecord::kMaxChannels);
}

// Only what the record holds is read: a digital channel past the decoder's
// count or the record's 32, and a current source past the table, say no more
// than that.
QString CDecoderDisplayBox::channelText(const CDigitalChannelRecord& record, int cell, int analog, int digital)
{
  if (cell < 0)
    return QString();
  if (cell < analog)
    return tr("Analog Channel");
  const int channel = cell - analog;
  if (channel >= std::min(digital, CDigitalChannelRecord::kMaxChannels))
    return QString();
  if (!record.channelEnabled(channel))
    return tr("UnEnable");
  const int current = record.currentSource(channel);
  if (record.connectionMode(channel) != 0)
    return current != 0 ? tr("Tour Configured") : tr("UnEnable");
  const int entry = record.currentSourceEntry(channel);
  if (entry < 0)
    return tr("Not Configured");
  const DigitalSource source = record.source(channel, entry);
  if (source.address.isEmpty())
    return tr("Not Configured");
  // Remote channels count from 0 in the record and from 1 on screen. The sum is made in 64 bits so
  // that a value at the top of the int range does not overflow.
  return QStringLiteral("%1:%2").arg(source.address, QString::number(qint64(source.remoteChannel) + 1));
}

QString CDecoderDisplayBox::cellText(int cell) const
{
  return m_cellTexts.value(cell);
}

void CDecoderDisplayBox::setCellText(int cell, const QString& text)
{
  if (cell < 0 || cell >= CVideoWnd::kMaxWindows)
    return;
  while (m_cellTexts.size() <= cell)
    m_cellTexts.append(QString());
  m_cellTexts[cell] = text;
  m_videoWnd->setWndMessage(m_videoWnd->wndHandle(cell), text);
}

bool CDecoderDisplayBox::showDecoder(long device)
{
  // Set before the lookup and before a call starts, as onCallFinished compares an arriving answer
  // with it. The result true says that the read was asked for; a read that fails later hides the
  // box from there.
  m_decoderId = device;
  Tarsk_DeviceInfo decoder;
  if (!deviceRecord(device, decoder)) {
    FancyMessageBox::showMessage(
        tr("The device's id is not existing!Please delete this PreProgram and add the device again!"));
    return false;
  }
  m_title->setTitle(fixedText(decoder.Name, sizeof decoder.Name));
  changePageNo(cellCountFor(decoder.AnalogChan + decoder.DigitalChan));
  auto call = std::make_shared<Call>();
  call->kind = Call::Show;
  call->decoder = device;
  startCall(call);
  return true;
}

void CDecoderDisplayBox::changePageNo(int count)
{
  m_splitCount = count;
  m_videoWnd->SetShowWndNum(count);
}

void CDecoderDisplayBox::startCall(std::shared_ptr<Call> call)
{
  // The call handed in is dropped here and replaced by a fresh read in onCallFinished. That loses
  // nothing, as setCellSource turns drops away while a thread is running, so what arrives here is
  // a read.
  if (m_job) {
    // One call at a time: the decoder now shown is read once this one ends.
    m_readPending = true;
    return;
  }
  m_readPending = false;
  // The buffer is not resized after construction, so this pointer holds while the thread runs.
  call->record = m_channelConfig.data();
  m_call = call;
  m_job = QThread::create([call] { call->run(); });
  connect(m_job, &QThread::finished, this, &CDecoderDisplayBox::onCallFinished);
  setWaiting(true);
  m_job->start();
}

void CDecoderDisplayBox::setWaiting(bool waiting)
{
  m_pages->setCurrentWidget(waiting ? static_cast<QWidget*>(m_waiting) : m_videoWnd);
}

void CDecoderDisplayBox::onCallFinished()
{
  // finished comes from the thread's last moments: let it end first.
  if (m_job) {
    m_job->wait();
    delete m_job.data();
  }
  std::shared_ptr<Call> call = std::move(m_call);
  // A finished signal still queued when waitForCall has cleaned up finds no call and ends here.
  if (!call)
    return;
  // An answer for a decoder no longer shown is dropped.
  if (call->decoder != m_decoderId || m_readPending) {
    // With decoder 5 being read and 7 opened meanwhile, the answer for 5 ends here and 7 is read.
    // The pending flag covers the same decoder opened again during a call. The waiting page stays
    // up until that next answer.
    auto next = std::make_shared<Call>();
    next->decoder = m_decoderId;
    startCall(next);
    return;
  }
  setWaiting(false);
  if (call->kind == Call::Show) {
    // The library answers 0 or more for a read that worked.
    if (call->readResult < 0) {
      FancyMessageBox::showMessage(tr("Get digital channel config failed."));
      hide();
    } else {
      showRecord();
    }
  } else {
    finishDrop(*call);
  }
  emit recordCallFinished();
}

void CDecoderDisplayBox::showRecord()
{
  Tarsk_DeviceInfo decoder;
  deviceRecord(m_decoderId, decoder);
  const CDigitalChannelRecord record(m_channelConfig.data(), static_cast<int>(m_channelConfig.size()));
  m_cellTexts.clear();
  for (int cell = 0; cell < m_splitCount; ++cell)
    setCellText(cell, channelText(record, cell, std::max(decoder.AnalogChan, 0), digitalChannels(decoder)));
}

void CDecoderDisplayBox::finishDrop(const Call& call)
{
  if (call.readResult < 0 || call.writeResult < 0) {
    FancyMessageBox::showMessage(tr("set channel failed"));
    return;
  }
  // A dropped camera shows by its name, such as Gate:1 for channel 0; the next read of the record
  // shows its address instead.
  setCellText(m_videoWnd->indexOfWnd(call.cell), call.cellText);
}

bool CDecoderDisplayBox::eventFilter(QObject* watched, QEvent* event)
{
  if (!watched->isWidgetType())
    return QFrame::eventFilter(watched, event);
  switch (event->type()) {
  // Drags are accepted whatever they carry, because Qt delivers a drop just to a widget that took
  // the drag; the content is checked in handleCellDrop.
  case QEvent::DragEnter:
  case QEvent::DragMove:
    event->accept();
    return true;
  case QEvent::Drop:
    handleCellDrop(reinterpret_cast<void*>(static_cast<QWidget*>(watched)->winId()), static_cast<QDropEvent*>(event));
    break;
  default:
    break;
  }
  return QFrame::eventFilter(watched, event);
}

void CDecoderDisplayBox::handleCellDrop(void* cell, QDropEvent* event)
{
  if (!CItemModelDrag::carries(event->mimeData()))
    return;
  for (const ItemModelDragRecord& record : CItemModelDrag::records(event->mimeData())) {
    long camera = 0;
    int channel = 0;
    // A single-channel device stands for its own channel 0. A channel item has its number as its
    // id and names its device in another role.
    if (record.role(ItemRole::DeviceType).toInt() == TreeDeviceType::SingleChannel) {
      camera = static_cast<qint32>(record.role(ItemRole::Id).toLongLong());
    } else if (record.role(ItemRole::Kind).toInt() == ChannelItemKind) {
      camera = static_cast<qint32>(record.role(ItemRole::ChannelDeviceId).toLongLong());
      channel = record.role(ItemRole::Id).toInt();
    } else {
      continue;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setCellSource(cell, camera, channel);
  }
}

void CDecoderDisplayBox::setCellSource(void* cell, long camera, int channel)
{
  // A running thread is using the shared buffer, so a second write has to wait.
  if (m_job) {
    FancyMessageBox::showMessage(tr("The decoder is still answering, please try again in a moment."));
    return;
  }
  Tarsk_DeviceInfo decoder;
  // An unknown decoder counts as having no channels, so the range check below turns the drop away.
  if (!deviceRecord(m_decoderId, decoder))
    decoder.AnalogChan = decoder.DigitalChan = 0;
  const int analog = std::max(decoder.AnalogChan, 0);
  const int index = m_videoWnd->indexOfWnd(cell);
  if (index < 0 || index >= analog + digitalChannels(decoder)) {
    FancyMessageBox::showMessage(tr("Set channel failed, check channel is exist."));
    return;
  }
  if (index < analog) {
    FancyMessageBox::showMessage(tr("This channel is an analog channel."));
    return;
  }
  Tarsk_DeviceInfo source;
  if (!deviceRecord(camera, source) || source.LoginHandle <= 0) {
    FancyMessageBox::showMessage(tr("The device is not Online."));
    return;
  }
  if (channel < 0 || channel >= source.AnalogChan) {
    FancyMessageBox::showMessage(tr("Digital channel can not set."));
    return;
  }
  auto call = std::make_shared<Call>();
  call->kind = Call::Drop;
  call->decoder = m_decoderId;
  // With 4 analog and 8 digital channels, cells 4 to 11 take a camera, and cell 6 sets digital
  // channel 2.
  call->channel = index - analog;
  call->cell = cell;
  // The decoder logs in to the camera with the camera's own account.
  call->source.enable = true;
  call->source.userName = fixedText(source.UserName, sizeof source.UserName);
  call->source.password = fixedText(source.Password, sizeof source.Password);
  call->source.address = fixedText(source.Address, sizeof source.Address);
  call->source.protocol = 0;
  call->source.port = source.Port;
  call->source.remoteChannel = channel;
  call->source.configName = QStringLiteral("Auto");
  call->source.deviceType = source.DeviceType != TreeDeviceType::SingleChannel ? 1 : 0;
  call->source.streamType = 1;
  call->cellText = QStringLiteral("%1:%2").arg(fixedText(source.Name, sizeof source.Name), QString::number(channel + 1));
  startCall(call);
}
