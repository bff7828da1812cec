/*
 * Builds a one-row tool bar and turns its clicks into two signals, changePageNum with a number of
 * windows and wndBtnClicked with a command code. The constructor's steps have a fixed order, since
 * the later ones use pointers that createWidgets and createSplitActions have put into m_widgets.
 * One action group holds the split choice for both the six buttons and the pop-up menu, so a
 * single slot serves them all.
 */
#include "MonitorToolBar.h"

#include "VoiceControl.h"
#include "widgets/Skin.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
// The index is shared with Widgets::split and splitAction, and index + 1 picks the button's
// picture: index 2 stands for 6 windows and uses the button3 images.
const int kSplitWindows[CMonitorToolBar::kSplitButtons] = {1, 4, 6, 8, 9, 16};

QToolButton* commandButton(const char* picture, int width)
{
  auto* button = new QToolButton;
  button->setIcon(skinIcon(QLatin1String(picture)));
  button->setFixedSize(width, 25);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIconSize(QSize(16, 16));
  return button;
}

QString splitButtonStyle(int number)
{
  return QStringLiteral("QToolButton{background-image:url(:/resources/images/button%1 normal.png)}"
                        "QToolButton:checked{background-image:url(:/resources/images/button%1 press.png)}")
      .arg(number);
}
}  // namespace

CMonitorToolBar::CMonitorToolBar(QWidget* parent) : QFrame(parent)
{
  createWidgets();
  layOut();
  createSplitActions();
  styleWidgets();
  setTexts();
  connectWidgets();
}

// QToolButton::setMenu does not take ownership, so the two parentless menus must be deleted here;
// the 25 and 36 actions go with m_moreMenu. The buttons are children of the bar and are left to
// Qt.
CMonitorToolBar::~CMonitorToolBar()
{
  delete m_moreMenu;
  delete m_voiceMenu;
}

void CMonitorToolBar::createWidgets()
{
  Widgets& w = m_widgets;
  w.stop = commandButton(":/resources/images/stop.png", 75);
  w.capture = commandButton(":/resources/images/snapshot.png", 80);
  w.record = commandButton(":/resources/images/unrecord.png", 75);
  w.record->setCheckable(true);
  w.audio = commandButton(":/resources/images/audio.png", 75);
  w.audio->setCheckable(true);

  m_voiceMenu = new CVoiceControl;
  w.volume = new QToolButton;
  w.volume->setMenu(m_voiceMenu);
  w.volume->setPopupMode(QToolButton::InstantPopup);
  w.volume->setFixedSize(15, 25);

  for (QToolButton*& split : w.split) {
    split = new QToolButton;
    split->setFixedSize(41, 25);
  }
  m_moreMenu = new QMenu;
  w.action25 = m_moreMenu->addAction(QString());
  w.action36 = m_moreMenu->addAction(QString());
  w.more = new QToolButton;
  w.more->setPopupMode(QToolButton::InstantPopup);
  w.more->setMenu(m_moreMenu);
  w.more->setFixedSize(50, 25);
}

void CMonitorToolBar::layOut()
{
  setFixedHeight(25);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const Widgets& w = m_widgets;
  // The buttons were made without a parent; adding them to the bar's own layout makes the bar
  // their parent.
  for (QToolButton* button : {w.stop, w.capture, w.record, w.audio, w.volume})
    row->addWidget(button);
  row->addStretch();
  for (QToolButton* split : w.split)
    row->addWidget(split);
  row->addWidget(w.more);
}

// One exclusive group over the six buttons and the two menu entries, so that
// the grid always shows exactly one split as chosen.
void CMonitorToolBar::createSplitActions()
{
  Widgets& w = m_widgets;
  w.splitGroup = new QActionGroup(this);
  w.splitGroup->setExclusive(true);
  for (int i = 0; i < kSplitButtons; ++i) {
    // An action whose parent is a group joins that group at once; the two menu entries belong to
    // the menu and have to be added by hand below.
    QAction* action = new QAction(w.splitGroup);
    action->setCheckable(true);
    action->setData(kSplitWindows[i]);
    w.splitAction[i] = action;
    // From here on the button mirrors the action's check state and tool tip, and a click triggers
    // the action.
    w.split[i]->setDefaultAction(action);
  }
  for (QAction* action : {w.action25, w.action36}) {
    action->setCheckable(true);
    w.splitGroup->addAction(action);
  }
  w.action25->setData(25);
  w.action36->setData(36);
}

void CMonitorToolBar::styleWidgets()
{
  // The bar carries the cells' built-in pictures, which are drawn light for
  // the cells' dark title bars; so the bar is dark in every skin, with light text.
  setStyleSheet(QStringLiteral(
      "QWidget{border-bottom:1px solid #0e1116;background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
      "stop:0 rgba(47, 54, 64, 255),stop:1 rgba(30, 35, 42, 255));color:#e8ebef;}"
      "QToolButton{border-top:0px;border-left:1px outset #3b4450;border-right:1px outset #15191e;padding:0px}"
      "QToolButton:checked{border-left:1px inset #3b4450;border-right:1px inset #15191e;background:#161a20}"));
  const Widgets& w = m_widgets;
  QFont bold = w.stop->font();
  bold.setBold(true);
  for (QToolButton* button : {w.stop, w.capture, w.record, w.audio})
    button->setFont(bold);
  for (int i = 0; i < kSplitButtons; ++i)
    w.split[i]->setStyleSheet(splitButtonStyle(i + 1));
  w.more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator {image: None;}"));
}

// The command texts are translated like every other text of the page (an
// English bar in a German window reads as a fault); the numbers stand.
void CMonitorToolBar::setTexts()
{
  Widgets& w = m_widgets;
  w.stop->setText(tr("Stop"));
  w.capture->setText(tr("Capture"));
  w.record->setText(tr("Record"));
  w.audio->setText(tr("Audio"));
  w.more->setText(tr("More"));
  w.action25->setText(QStringLiteral("25"));
  w.action36->setText(QStringLiteral("36"));
  w.volume->setToolTip(tr("Volume"));
  w.volume->setAccessibleName(tr("Volume"));
  for (int i = 0; i < kSplitButtons; ++i) {
    const int windows = kSplitWindows[i];
    const QString tip = windows == 1 ? tr("1 window") : tr("%1 windows").arg(windows);
    // Set on the action, because the button copies its tool tip from there; the accessible name is
    // not copied, so it goes on the button itself.
    w.splitAction[i]->setToolTip(tip);
    w.split[i]->setAccessibleName(tip);
  }
}

void CMonitorToolBar::connectWidgets()
{
  const Widgets& w = m_widgets;
  // The group reports a user's choice, even of the split already checked, but not a setChecked()
  // call; code can thus mark a split without sending changePageNum.
  connect(w.splitGroup, &QActionGroup::triggered, this, &CMonitorToolBar::onFrameButtonClick);
  for (QToolButton* button : {w.stop, w.capture, w.record})
    connect(button, &QToolButton::clicked, this, &CMonitorToolBar::OnWndBtnClicked);
}

void CMonitorToolBar::onFrameButtonClick(QAction* action)
{
  emit changePageNum(action->data().toInt());
}

// sender() is set only while a signal is being delivered, so a direct call emits nothing. The
// record button is checkable and has already toggled itself by now; the signal does not carry that
// state.
void CMonitorToolBar::OnWndBtnClicked()
{
  const QObject* button = sender();
  const Widgets& w = m_widgets;
  if (button == w.stop)
    emit wndBtnClicked(Btn_Stop);
  else if (button == w.capture)
    emit wndBtnClicked(Btn_Capture);
  else if (button == w.record)
    emit wndBtnClicked(Btn_Record);
}
