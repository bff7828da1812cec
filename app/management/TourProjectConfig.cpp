/*
 * Edits one tour project in a working record. Loading fills that record from the store or with
 * defaults, and binding or freeing a window changes the record's entry and the text in the grid's
 * cell together. Name, stay time and split stay in the widgets until store() copies them into the
 * record and appends or replaces the project. A double-clicked channel goes to the active cell,
 * while a double-clicked view replaces the bindings of all the windows.
 */
#include "TourProjectConfig.h"

#include "gateway/FixedText.h"
#include "liveview/VToolBtnPanel.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoOverlay.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <iterator>

namespace {

constexpr int kSplits[] = {1, 4, 6, 8, 9, 16};
constexpr int kNewProjectStay = 10;
constexpr int kNewProjectWindows = 4;
constexpr int kTourTreeUsage = 6;
constexpr int kSingleChannelDevice = 2;

// Qt's own validator takes a number above the top as unfinished input, so
// 121 could be typed; above the top nothing more may be typed.
class StayValidator : public QIntValidator {
public:
  StayValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}
  // A number below the bottom stays Intermediate, because a 3 may yet become 30. The field can
  // therefore hold too small a value, which store() turns away.
  State validate(QString& input, int& position) const override
  {
    const State state = QIntValidator::validate(input, position);
    bool isNumber = false;
    const int value = input.toInt(&isNumber);
    return state == Intermediate && isNumber && value > top() ? Invalid : state;
  }
};

QFrame* horizontalFiller()
{
  auto* filler = new QFrame;
  filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return filler;
}

}  // namespace

CTourProjectConfig::CTourProjectConfig(QWidget* parent) : QDialog(parent), m_gateway(CGlobalLogic::instance())
{
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(800, 480);
  buildLayout();

  m_grid->initWnd(DisplayTour, kWindows, 0);
  m_grid->SetShowWndNum(kWindows);
  m_grid->SetShowWndNum(kNewProjectWindows);
  // This runs after the grid is initialised, because freeWindow also writes into the grid's cell.
  for (int index = 0; index < kWindows; ++index)
    freeWindow(index);
  // Until the operator clicks a cell the grid has no active one, and the
  // first double-clicked channel would have no window to go to.
  m_grid->SetActiveWnd(0);

  connect(m_splitBar, &CVToolBtnPanel::changeWindowMode, m_grid, &CVideoWnd::SetShowWndNum);
  connect(m_cancelButton, &QToolButton::clicked, this, &QDialog::close);
  connect(m_saveButton, &QToolButton::clicked, this, &CTourProjectConfig::onSave);
  connect(m_continueButton, &QToolButton::clicked, this, &CTourProjectConfig::onContinue);
  connect(m_tree, &CDeviceTreeWidget::realPlay, this, &CTourProjectConfig::onBindChannel);
  connect(m_tree, &CDeviceTreeWidget::doubleClickedView, this, &CTourProjectConfig::onBindView);
  connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CTourProjectConfig::onVideoOpration);
}

QToolButton* CTourProjectConfig::makeButton(const QString& text, int width, int height)
{
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(text);
  // At least the given size, and wide enough for a longer translation.
  button->ensurePolished();
  button->setFixedSize(qMax(width, button->sizeHint().width()), height);
  return button;
}

void CTourProjectConfig::buildLayout()
{
  auto* grid = new QGridLayout(this);
  m_name = new QLineEdit;
  m_name->setMaxLength(kNameCharacters);
  m_name->setContextMenuPolicy(Qt::NoContextMenu);
  m_stay = new QLineEdit(QStringLiteral("5"));
  m_stay->setValidator(new StayValidator(kMinStay, kMaxStay, m_stay));
  m_stay->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(new QLabel(tr("Name:")), 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(new QLabel(tr("StayTime:")), 0, 2);
  grid->addWidget(m_stay, 0, 3);
  grid->addWidget(new QLabel(tr("(Seconds)")), 0, 4);

  m_tree = new CDeviceTreeWidget(this, kTourTreeUsage);
  m_tree->setFixedWidth(200);
  m_tree->setMinimumHeight(200);
  m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // The tree spans rows 0 and 1, so it stands beside both the input fields and the video grid.
  grid->addWidget(m_tree, 0, 5, 2, 2, Qt::AlignRight);

  m_grid = new CVideoWnd(this);
  m_grid->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
  grid->addWidget(m_grid, 1, 0, 1, 5);

  m_splitBar = new CVToolBtnPanel(kSplits, int(std::size(kSplits)), this, true);
  m_splitBar->setObjectName(QStringLiteral("VToolBtnPanel"));
  m_splitBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_splitBar->setMaximumHeight(50);
  grid->addWidget(m_splitBar, 3, 0, 1, 4);

  m_continueButton = makeButton(tr("Save And Continue"), 120, 35);
  m_saveButton = makeButton(tr("Save"), 75, 35);
  m_cancelButton = makeButton(tr("Cancel"), 75, 35);
  auto* buttons = new QHBoxLayout;
  // An expanding filler on each side keeps the three buttons centred in their part of the row.
  buttons->addWidget(horizontalFiller());
  buttons->addWidget(m_continueButton);
  buttons->addWidget(m_saveButton);
  buttons->addWidget(m_cancelButton);
  buttons->addWidget(horizontalFiller());
  grid->addLayout(buttons, 3, 4, 1, 3);
  // Room to spare goes to the video grid, not beside the fixed-width tree.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void CTourProjectConfig::setProject(int projectId)
{
  // The count is needed only for the default name of a new project.
  const int count = Tarsk_Client_GetTourProjectsCount();
  m_project = Tarsk_ProjectInfo{};
  m_projectId = -1;
  // An id the store does not hold is a new project: keeping the previous
  // id would let Save overwrite that other project.
  if (projectId >= 0 && Tarsk_Client_GetTourProject(projectId, &m_project) == 1)
    m_projectId = projectId;
  else
    startNewProject(count);
  // From here on a loaded and a new project take the same path: the record is complete, and the
  // cells, split and fields are filled from it.
  showLoadedWindows();
  m_grid->SetShowWndNum(m_project.Tour.WindowMode);
  m_grid->SetActiveWnd(0);
  m_name->setText(fixedText(m_project.Tour.Name, sizeof m_project.Tour.Name));
  m_stay->setText(QString::number(m_project.Tour.StayTime));
}

void CTourProjectConfig::startNewProject(int projectCount)
{
  // Clears the record again, so that nothing from a lookup that failed can end up in the new
  // project.
  m_project = Tarsk_ProjectInfo{};
  // The number is the stored count plus one: with three projects in the store the suggested name
  // is "Project 4". The operator can overwrite it in the name field.
  setFixedText(m_project.Tour.Name, sizeof m_project.Tour.Name,
               QStringLiteral("%1 %2").arg(tr("Project"), QString::number(projectCount + 1)));
  m_project.Tour.StayTime = kNewProjectStay;
  m_project.Tour.WindowMode = kNewProjectWindows;
}

void CTourProjectConfig::showLoadedWindows()
{
  // The loop covers all 64 entries, not just those in the current split, so a window that appears
  // after switching to a larger split already has its text.
  for (int index = 0; index < kWindows; ++index) {
    const Tarsk_ProjectWindow& window = m_project.Tour.Windows[index];
    if (!window.Valid) {
      setWindowText(index, tr("Unbinding Channel"));
      continue;
    }
    Tarsk_DeviceInfo device{};
    // The binding stays in the record; the window says its device is gone.
    if (m_gateway->getDeviceInfo(window.DeviceId, &device) == 1)
      setWindowText(index, boundText(device, window.Channel, window.Stream, false));
    else
      setWindowText(index, CGlobalLogic::errorString(TARSK_CLIENT_ERROR_DEVICE_NOTEXIST));
  }
}

// Channels count from 0 in the record and from 1 on screen. For a device "Gate" with channel 2 and
// stream 0, a window bound here reads "Gate - 3 - Main Stream", a loaded one "Gate - 3 -Main
// Stream". A single-channel device gives "Gate - Main Stream" in both cases. Any stream other than
// 0 is shown as the sub stream.
QString CTourProjectConfig::boundText(const Tarsk_DeviceInfo& device, int channel, int stream, bool boundHere) const
{
  const QString name = fixedText(device.Name, sizeof device.Name);
  QString text = device.DeviceType == kSingleChannelDevice
                     ? name + QStringLiteral(" - ")
                     : QStringLiteral("%1 - %2 -").arg(name, QString::number(channel + 1));
  if (boundHere && device.DeviceType != kSingleChannelDevice)
    text += QLatin1Char(' ');
  return text + (stream == 0 ? tr("Main Stream") : tr("Sub Stream"));
}

void CTourProjectConfig::setWindowText(int index, const QString& text)
{
  m_grid->setWndMessage(m_grid->wndHandleAt(index), text);
}

// Reads the text back from the overlay of the video frame inside the cell, not from the record. A
// cell that is missing or has no frame gives an empty string.
QString CTourProjectConfig::windowText(int index) const
{
  CVideoWidget* cell = m_grid->wndWidget(m_grid->wndHandleAt(index));
  const CVideoFrame* frame = cell ? cell->findChild<CVideoFrame*>() : nullptr;
  return frame ? frame->overlay()->text() : QString();
}

// Zeroing the entry clears Valid, which also releases its channel for other windows in
// bindChannel's duplicate check. The index is not checked here, so callers must keep it within 0
// to 63.
void CTourProjectConfig::freeWindow(int index)
{
  m_project.Tour.Windows[index] = Tarsk_ProjectWindow{};
  setWindowText(index, tr("Unbinding Channel"));
}

// The checks come before the first write, so a refused binding leaves both the record and the
// cell's text as they were.
bool CTourProjectConfig::bindChannel(int index, long device, int channel, int stream)
{
  if (index < 0 || index >= kWindows)
    return false;
  Tarsk_DeviceInfo info{};
  if (m_gateway->getDeviceInfo(int(device), &info) != 1)
    return false;
  for (int other = 0; other < kWindows; ++other) {
    const Tarsk_ProjectWindow& window = m_project.Tour.Windows[other];
    // The stream is not compared: a channel shown as main stream in window 0 cannot be bound as
    // sub stream in window 1. The window's own entry is skipped, so binding the same channel there
    // again can change its stream. Windows outside the current split count too.
    if (other != index && window.Valid && window.DeviceId == device && window.Channel == channel) {
      FancyMessageBox::showMessage(tr("Channel has been binded!"));
      return false;
    }
  }
  setWindowText(index, boundText(info, channel, stream, true));
  Tarsk_ProjectWindow& window = m_project.Tour.Windows[index];
  window.Valid = 1;
  window.DeviceId = int32_t(device);
  window.Channel = channel;
  window.Stream = stream;
  return true;
}

void CTourProjectConfig::onBindChannel(long device, int channel, int stream, int)
{
  // The index goes on unchecked because bindChannel refuses one outside the windows. The active
  // cell moves on only after a successful binding, so a refused channel leaves the operator at the
  // same cell.
  const int index = m_grid->indexOfWnd(m_grid->activeWndHandle());
  if (bindChannel(index, device, channel, stream))
    m_grid->ActiveNext(false);
}

void CTourProjectConfig::onBindView(int viewId)
{
  // The old bindings must go first, or the duplicate check would refuse channels of the view that
  // they still hold. They are gone even when the view lookup then fails.
  for (int index = 0; index < kWindows; ++index)
    freeWindow(index);
  Tarsk_ProjectInfo view{};
  if (m_gateway->getViewProject(viewId, &view) < 1)
    return;
  // A stored value: the loop must not run past the 64 entries.
  const int count = qBound(0, int(view.View.WindowMode), kWindows);
  // A count of 0 leaves the current split as it is, and the loop below binds nothing.
  if (count > 0)
    m_grid->SetShowWndNum(count);
  // Each entry passes through bindChannel, so a view that holds one channel twice gets it in the
  // first window only, with the message for the second.
  for (int index = 0; index < count; ++index) {
    const Tarsk_ProjectWindow& window = view.View.Windows[index];
    if (window.Valid)
      bindChannel(index, window.DeviceId, window.Channel, window.Stream);
  }
}

void CTourProjectConfig::onVideoOpration(void* handle, Btn_Type_EX type)
{
  if (type != Btn_Stop)
    return;
  // The handle may belong to no window of this grid, and freeWindow does no range check of its
  // own.
  const int index = m_grid->indexOfWnd(handle);
  if (index >= 0 && index < kWindows)
    freeWindow(index);
}

bool CTourProjectConfig::store()
{
  // An empty or unreadable field converts to 0 and so fails the minimum check like a number that
  // is too small.
  const int stay = m_stay->text().toInt();
  if (stay < kMinStay) {
    FancyMessageBox::showMessage(tr("stay time max more than 5 seconds"));
    return false;
  }
  // The split and the fields enter the record only now. Bindings in windows beyond the split stay
  // in the record and are stored with it.
  m_project.Tour.WindowMode = m_grid->shownWndCount(0);
  m_project.Tour.StayTime = stay;
  setFixedText(m_project.Tour.Name, sizeof m_project.Tour.Name, m_name->text());
  int result = 0;
  // A negative id means the project is not in the store yet and is appended; otherwise the entry
  // with that id is replaced, and the record carries the same id as its index.
  if (m_projectId < 0) {
    result = m_gateway->appendTourProject(&m_project);
  } else {
    m_project.Tour.Index = m_projectId;
    result = Tarsk_Client_EditTourProject(m_projectId, &m_project);
  }
  // A refusal must not pass unseen: the editor stays open with the edits.
  if (result <= 0) {
    FancyMessageBox::showMessage(tr("Save failed!"));
    return false;
  }
  // Sent only after the store accepted the record, so listeners do not see a refused edit.
  emit projectEdited(m_project);
  return true;
}

void CTourProjectConfig::onSave()
{
  if (store())
    close();
}

void CTourProjectConfig::onContinue()
{
  // The id goes back to -1, so the next save appends another project instead of overwriting the
  // one just stored. After a refusal the edits stay in place.
  if (store())
    setProject(-1);
}
