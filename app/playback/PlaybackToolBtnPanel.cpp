/*
 * Builds the playback bar and keeps its buttons in step with the current window. Presses leave as
 * signals; the state comes back through emitChangedPausedStyle and emitChangedStopedStyle, whose
 * slots set m_paused and m_playing, and showPlayButtonFace derives the Play button's look from
 * those two. The constructor depends on its order: the panel box is connected before it is filled,
 * the split box after its first index is set, and the buttons exist before onStopEnabled first
 * sets them.
 */
#include "playback/PlaybackToolBtnPanel.h"

#include "widgets/Skin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int kPlaybackButtonSize = 48;
constexpr int kFullScreenSplit = 3;

QString playbackButtonFile(const QString& name)
{
  return skinPath() + QStringLiteral("/buttons/") + name;
}

// One goes on each side of the button group; they share the spare width, so the group stays in the
// middle between its neighbours.
QFrame* expandingFiller(QWidget* parent)
{
  auto* frame = new QFrame(parent);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return frame;
}

}  // namespace

CPlaybackToolBtnPanel::CPlaybackToolBtnPanel(QWidget* parent)
    : QWidget(parent),
      m_buttons(new QButtonGroup(this)),
      m_panelBox(new QComboBox(this)),
      m_syncBox(new QCheckBox(tr("Sync Play"), this)),
      m_spacer(new QLabel(this)),
      m_splitBox(new QComboBox(this))
{
  // The group only numbers the buttons: an exclusive group would refuse to
  // uncheck the one checkable button, and Play could never show Pause.
  m_buttons->setExclusive(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Connected before the items go in, so that the first item hides the
  // check box of the time line from the start.
  m_panelBox->setMinimumWidth(80);
  connect(m_panelBox, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
  connect(m_panelBox, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onPlayModeChanged);
  // The first item moves the index of the empty box from -1 to 0, which runs onPlayModeChanged(0)
  // at once; m_syncBox and m_spacer must therefore exist by now.
  m_panelBox->addItem(tr("File"));
  m_panelBox->addItem(tr("Time"));
  layout->addWidget(m_panelBox, 0, Qt::AlignBottom);
  layout->addSpacing(10);

  m_syncBox->setFixedWidth(100);
  connect(m_syncBox, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSynPlayState);
  layout->addWidget(m_syncBox, 0, Qt::AlignBottom);
  layout->addWidget(expandingFiller(this));
  buildButtons(layout);
  layout->addWidget(expandingFiller(this));

  m_spacer->setFixedWidth(100);
  layout->addWidget(m_spacer);
  m_splitBox->setMinimumWidth(80);
  m_splitBox->addItems({tr("Split 1"), tr("Split 4"), tr("Split 9"), tr("Full Screen")});
  // The page starts with four cells of its own: the bar announces no count.
  m_splitBox->setCurrentIndex(1);
  connect(m_splitBox, &QComboBox::currentIndexChanged, this, &CPlaybackToolBtnPanel::onWndModeChanged);
  connect(this, &CPlaybackToolBtnPanel::setCurWndMode, m_splitBox, &QComboBox::setCurrentIndex);
  layout->addWidget(m_splitBox, 0, Qt::AlignBottom);

  connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyle, this, &CPlaybackToolBtnPanel::onPlayOrPauseState);
  connect(this, &CPlaybackToolBtnPanel::emitChangedStopedStyle, this, &CPlaybackToolBtnPanel::onStopEnabled);
  // Nothing plays yet: a press plays, and there is nothing to stop.
  onStopEnabled(false);
}

void CPlaybackToolBtnPanel::buildButtons(QHBoxLayout* layout)
{
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  group->setFixedSize(400, 52);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(0, 2, 0, 2);
  row->addWidget(addButton(OpenFile, QStringLiteral("OpenFile.png"), QString(), tr("Open File")));
  row->addWidget(addButton(Slow, QStringLiteral("SlowNormal.png"), QStringLiteral("SlowDisabled.png"), tr("Slow")));
  // No file names are passed here: addButton takes one normal picture, while this button needs
  // two, chosen by its checked state.
  QToolButton* play = addButton(PlayPause, QString(), QString(), tr("Play"));
  QIcon playIcon;
  playIcon.addFile(playbackButtonFile(QStringLiteral("PlayNormal.png")), QSize(), QIcon::Normal, QIcon::On);
  playIcon.addFile(playbackButtonFile(QStringLiteral("PauseNormal.png")), QSize(), QIcon::Normal, QIcon::Off);
  play->setIcon(playIcon);
  // Checked shows the play picture; the button's own toggling on a click is
  // put right again once the page has answered the press (below).
  play->setCheckable(true);
  play->setChecked(true);
  row->addWidget(play);
  row->addWidget(addButton(Fast, QStringLiteral("FastNormal.png"), QStringLiteral("FastDisabled.png"), tr("Fast")));
  row->addWidget(addButton(Stop, QStringLiteral("StopNormal.png"), QStringLiteral("StopDisabled.png"), tr("Stop")));
  layout->addWidget(group);

  // The page opens the file dialog itself; a bar on any other parent has no file to open.
  if (parent() && parent()->metaObject()->indexOfSlot("onOpenFile()") >= 0)
    connect(button(OpenFile), SIGNAL(clicked()), parent(), SLOT(onOpenFile()));
  // button() finds what addButton has entered in the group, so the connections have to follow the
  // buttons.
  connect(button(Slow), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::slow);
  // The click has already toggled the button when this runs. While a window plays the button is
  // unchecked, the click checks it, and showPlayButtonFace unchecks it again unless the page's
  // answer has set m_paused or cleared m_playing.
  connect(button(PlayPause), &QToolButton::clicked, this, [this] {
    emit playOrPause();
    showPlayButtonFace();
  });
  connect(button(Fast), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::fast);
  connect(button(Stop), &QToolButton::clicked, this, &CPlaybackToolBtnPanel::stop);
}

QToolButton* CPlaybackToolBtnPanel::addButton(ButtonId id, const QString& normal, const QString& disabled,
                                              const QString& tip)
{
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("VToolBtn"));
  button->setFixedSize(kPlaybackButtonSize, kPlaybackButtonSize);
  button->setIconSize(QSize(kPlaybackButtonSize, kPlaybackButtonSize));
  QIcon icon;
  if (!normal.isEmpty())
    icon.addFile(playbackButtonFile(normal), QSize(), QIcon::Normal);
  if (!disabled.isEmpty())
    icon.addFile(playbackButtonFile(disabled), QSize(), QIcon::Disabled);
  button->setIcon(icon);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  m_buttons->addButton(button, id);
  return button;
}

// Gives null for an id that is not in the group; the slots that show a state test for that.
QToolButton* CPlaybackToolBtnPanel::button(ButtonId id) const
{
  return qobject_cast<QToolButton*>(m_buttons->button(id));
}

// Knows the three slower steps: 512 is half of 1024 and gives X1/2. Normal and faster speeds get
// the plain word, so one speed sent to both tips marks one of them and resets the other.
QString CPlaybackToolBtnPanel::slowTip(int speed)
{
  switch (speed) {
  case 512:
    return tr("Slow") + QStringLiteral(" X1/2");
  case 256:
    return tr("Slow") + QStringLiteral(" X1/4");
  case 128:
    return tr("Slow") + QStringLiteral(" X1/8");
  default:
    return tr("Slow");
  }
}

QString CPlaybackToolBtnPanel::fastTip(int speed)
{
  switch (speed) {
  case 2048:
    return tr("Fast") + QStringLiteral(" X2");
  case 4096:
    return tr("Fast") + QStringLiteral(" X4");
  case 8192:
    return tr("Fast") + QStringLiteral(" X8");
  default:
    return tr("Fast");
  }
}

void CPlaybackToolBtnPanel::onPlayModeChanged(int mode)
{
  const bool timeLine = mode == 1;
  m_syncBox->setVisible(timeLine);
  m_spacer->setVisible(timeLine);
}

// Index 0, 1 or 2 becomes 1, 4 or 9 cells, as (2 + 1) * (2 + 1) is 9. Full screen returns before
// m_lastSplit is set, so the box can go back to the last real split. A box without a current item
// reports -1, which is ignored.
void CPlaybackToolBtnPanel::onWndModeChanged(int index)
{
  if (index < 0)
    return;
  if (index == kFullScreenSplit) {
    emit emitMaximizeWindow(true);
    return;
  }
  m_lastSplit = index;
  emit changeWindowMode((index + 1) * (index + 1));
}

// After full screen with m_lastSplit 2 the box moves from 3 to 2, and onWndModeChanged announces 9
// cells again; a box already at that index emits nothing.
void CPlaybackToolBtnPanel::onSetWndModeNum()
{
  emit setCurWndMode(m_lastSplit);
}

void CPlaybackToolBtnPanel::onSlowedSpeed(int speed)
{
  if (QToolButton* slow = button(Slow))
    slow->setToolTip(slowTip(speed));
}

void CPlaybackToolBtnPanel::onFastedSpeed(int speed)
{
  if (QToolButton* fast = button(Fast))
    fast->setToolTip(fastTip(speed));
}

void CPlaybackToolBtnPanel::onPlayOrPauseState(bool paused)
{
  m_paused = paused;
  // Paused or running, the window holds a playback that Stop can end.
  m_playing = true;
  if (QToolButton* stop = button(Stop))
    stop->setEnabled(true);
  showPlayButtonFace();
}

void CPlaybackToolBtnPanel::onStopEnabled(bool enabled)
{
  m_playing = enabled;
  // A pause ends with its playback; left set, it would make a later onStopEnabled(true) show Play
  // for a running window.
  if (!enabled)
    m_paused = false;
  if (QToolButton* stop = button(Stop))
    stop->setEnabled(enabled);
  showPlayButtonFace();
}

void CPlaybackToolBtnPanel::showPlayButtonFace()
{
  QToolButton* play = button(PlayPause);
  if (!play)
    return;
  const bool pressPlays = m_paused || !m_playing;
  play->setToolTip(pressPlays ? tr("Play") : tr("Pause"));
  play->setAccessibleName(play->toolTip());
  // setChecked can emit toggled but not clicked, so correcting the face sends no playOrPause.
  play->setChecked(pressPlays);
}
