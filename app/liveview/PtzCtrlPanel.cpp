/*
 * Builds the floating PTZ panel and turns its controls into two outgoing signals, without talking
 * to a camera itself. The constructor stacks the rows, then wires the signals, then fills in the
 * texts; the last two steps use widgets that the row builders create. Direction and lens buttons
 * pass their id and press flag straight on through ptzContral, while preset and cruise slots add
 * the number chosen in their combo box. The child cruise dialog is made once and its commands are
 * forwarded as cruiseControl. Tables at the top hold the button data, and their order fixes the
 * index of each button when texts are set again.
 */
#include "PtzCtrlPanel.h"

#include "CommandButton.h"
#include "PTZButtons.h"
#include "PointTourDialog.h"
#include "PtzUiCommand.h"
#include "widgets/DialogTitle.h"
#include "widgets/Skin.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One row of the lens grid: the left button, the caption, the right button.
// The iris row sends its codes the other way round from zoom and focus.
struct LensRow {
  // Tips and captions are kept as untranslated source texts; retranslate() passes them through
  // tr(), so one table serves each language.
  const char* leftTip;
  // Becomes the button's command id, which arrives as the first argument of ptzContral.
  int leftCode;
  const char* leftIcon;
  const char* caption;
  const char* rightTip;
  int rightCode;
  const char* rightIcon;
};
// QT_TRANSLATE_NOOP only marks a text for extraction and returns it unchanged. Its context must
// stay "CPtzCtrlPanel", the class whose tr() looks the text up later. The row order sets the grid
// rows and the positions in m_lensLabels and m_lensButtons.
const LensRow kLensRows[] = {
    {QT_TRANSLATE_NOOP("CPtzCtrlPanel", "ZoomReduce"), PtzUiCommand::ZoomReduce, "/icons/image_narrow.png",
     QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Zoom"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "ZoomAdd"),
     PtzUiCommand::ZoomAdd, "/icons/image_enlarg.png"},
    {QT_TRANSLATE_NOOP("CPtzCtrlPanel", "IrisReduce"), PtzUiCommand::IrisReduce, "/icons/iris_narrow.png",
     QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Iris"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "IrisAdd"),
     PtzUiCommand::IrisAdd, "/icons/iris_enlarg.png"},
    {QT_TRANSLATE_NOOP("CPtzCtrlPanel", "FocusReduce"), PtzUiCommand::FocusReduce, "/icons/focus_narrow.png",
     QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Focus"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "FocusAdd"),
     PtzUiCommand::FocusAdd, "/icons/focus_enlarg.png"},
};

// Only the outer corners are rounded, so the left button, caption and right button of a row read
// as one strip.
const char kLeftSheet[] =
    "CCommandButton{border-radius:0px;border-top-left-radius:3px;border-bottom-left-radius:3px;}";
const char kRightSheet[] =
    "CCommandButton{border-radius:0px;border-top-right-radius:3px;border-bottom-right-radius:3px;}";

// The preset and cruise tool buttons: tool tip (also the accessible name).
const char* const kToolTips[] = {
    QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Go to preset"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Set preset"),
    QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Delete preset"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Start cruise"),
    QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Stop cruise"), QT_TRANSLATE_NOOP("CPtzCtrlPanel", "Edit cruise")};

// Makes one end of a lens row. The button gets no tip here, since retranslate() sets it, and its
// click is wired later in connectSignals().
CCommandButton* lensButton(int code, const char* icon, const char* sheet, QWidget* parent)
{
  auto* button = new CCommandButton(parent);
  button->setCommandId(code);
  button->setIcon(skinIcon(QLatin1String(icon)));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(24, 24);
  // A click on a lens button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(QLatin1String(sheet));
  return button;
}

}  // namespace

// The title and the cruise dialog are children of the panel and are deleted with it. The dialog
// stays hidden until onEditBtnClicked() runs it, so one instance serves each edit.
CPtzCtrlPanel::CPtzCtrlPanel(QWidget* parent)
    : QDialog(parent), m_title(new CDialogTitle(this)), m_tourDialog(new CPointTourDialog(this))
{
  m_title->setSkin(skinPath());
  // Only the close button: the panel floats over everything else on the
  // desktop, so it needs a visible way out besides Escape (the dialog's reject).
  m_title->setMinimizeHidden(true);
  m_title->maximizeButton()->hide();
  // The skin's title colour, not fixed black: the dark skin's band is dark.
  m_title->setTextColor(skinColor(SkinTitleTextColor));
  m_title->setFixedHeight(20);

  auto* column = new QVBoxLayout(this);
  // Keeps the panel between the layout's minimum and maximum size, so the size asked for at the
  // end of the constructor is only a starting point.
  column->setSizeConstraint(QLayout::SetMinAndMaxSize);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignTop);
  column->addWidget(m_title);
  column->addLayout(buildDirectionRow());
  column->addLayout(buildSpeedRow());
  auto* gap = new QFrame(this);
  gap->setFixedHeight(20);
  column->addWidget(gap);
  column->addLayout(buildPresetRow());
  column->addLayout(buildCruiseRow());

  // Needs the widgets from the row builders above; called earlier, it would connect null pointers.
  // The same holds for retranslate().
  connectSignals();
  retranslate();
  // Replaces the dialog flags, so the panel is a top-level window without a system frame although
  // it has a parent; the title band built above stands in for that frame.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("PtzCtrlPanel"));
  resize(200, 100);
}

// Returns a layout without a parent; the constructor's addLayout() takes ownership. The widgets in
// it belong to the panel from the start. The other row builders work the same way.
QHBoxLayout* CPtzCtrlPanel::buildDirectionRow()
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 3, 0, 0);
  row->setSpacing(2);
  m_directions = new CPTZButtons(this);
  row->addWidget(m_directions);
  row->addLayout(buildLensGrid());
  return row;
}

// Creates one grid row per entry of kLensRows and records its widgets for connectSignals() and
// retranslate().
QGridLayout* CPtzCtrlPanel::buildLensGrid()
{
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(5);
  int r = 0;
  for (const LensRow& lens : kLensRows) {
    CCommandButton* left = lensButton(lens.leftCode, lens.leftIcon, kLeftSheet, this);
    CCommandButton* right = lensButton(lens.rightCode, lens.rightIcon, kRightSheet, this);
    auto* caption = new QLabel(this);
    caption->setFixedSize(40, 24);
    caption->setAlignment(Qt::AlignCenter);
    grid->addWidget(left, r, 0);
    grid->addWidget(caption, r, 1);
    grid->addWidget(right, r, 2);
    // Left before right: row r owns the indexes 2r and 2r + 1, so the focus row (r = 2) has
    // buttons 4 and 5. retranslate() relies on this order.
    m_lensButtons << left << right;
    m_lensLabels << caption;
    ++r;
  }
  return grid;
}

QHBoxLayout* CPtzCtrlPanel::buildSpeedRow()
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 0, 6, 4);
  row->setSpacing(3);
  m_speedCaption = new QLabel(this);
  m_speedSlider = new QSlider(Qt::Horizontal, this);
  m_speedSlider->setRange(1, 8);
  m_speedSlider->setPageStep(1);
  // Set before connectSignals() runs, so the starting value sends no Speed code. For the same
  // reason the label beside the slider gets its first text directly.
  m_speedSlider->setValue(kInitialSpeed);
  m_speedValue = new QLabel(QString::number(kInitialSpeed), this);
  m_speedCaption->setBuddy(m_speedSlider);
  row->addWidget(m_speedCaption);
  row->addWidget(m_speedSlider, 1);
  row->addWidget(m_speedValue);
  return row;
}

// Shared by the preset and cruise rows. The slot is passed as a member pointer, so its signature
// is checked when compiling; the tip comes from retranslate().
QToolButton* CPtzCtrlPanel::makeToolButton(const char* icon, void (CPtzCtrlPanel::*slot)())
{
  auto* button = new QToolButton(this);
  button->setIcon(skinIcon(QLatin1String(icon)));
  button->setAutoRaise(true);
  connect(button, &QToolButton::clicked, this, slot);
  return button;
}

QHBoxLayout* CPtzCtrlPanel::buildPresetRow()
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 0, 4, 2);
  row->setSpacing(3);
  m_presetCaption = new QLabel(this);
  m_cmbPreset = new QComboBox(this);
  m_cmbPreset->setFixedHeight(20);
  // The item text is the preset number itself, 1 to 64, and presetNumber() reads it back from
  // there; a different caption would change the number sent.
  for (int preset = 1; preset <= 64; ++preset)
    m_cmbPreset->addItem(QString::number(preset));
  m_presetCaption->setBuddy(m_cmbPreset);
  m_btnGoto = makeToolButton("/buttons/preset_jump.png", &CPtzCtrlPanel::onGotoBtnClicked);
  m_btnAdd = makeToolButton("/buttons/plus.png", &CPtzCtrlPanel::onAddBtnClicked);
  m_btnDel = makeToolButton("/buttons/reduce.png", &CPtzCtrlPanel::onDelBtnClicked);
  // The casts give the list a single element type; a braced list of mixed widget pointers would
  // not compile in this loop.
  for (QWidget* w : {static_cast<QWidget*>(m_presetCaption), static_cast<QWidget*>(m_cmbPreset),
                     static_cast<QWidget*>(m_btnGoto), static_cast<QWidget*>(m_btnAdd),
                     static_cast<QWidget*>(m_btnDel)})
    row->addWidget(w);
  return row;
}

QHBoxLayout* CPtzCtrlPanel::buildCruiseRow()
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 0, 4, 6);
  row->setSpacing(3);
  m_cruiseCaption = new QLabel(this);
  m_cmbCruise = new QComboBox(this);
  m_cmbCruise->setFixedHeight(20);
  // Cruise 1 is the only choice, so cruiseNumber() yields 1 while this item is selected.
  m_cmbCruise->addItem(QStringLiteral("1"));
  m_cruiseCaption->setBuddy(m_cmbCruise);
  m_btnStart = makeToolButton("/buttons/ptz_start.png", &CPtzCtrlPanel::onStartBtnClicked);
  m_btnStop = makeToolButton("/buttons/ptz_stop.png", &CPtzCtrlPanel::onStopBtnClicked);
  m_btnEdit = makeToolButton("/buttons/config.png", &CPtzCtrlPanel::onEditBtnClicked);
  for (QWidget* w : {static_cast<QWidget*>(m_cruiseCaption), static_cast<QWidget*>(m_cmbCruise),
                     static_cast<QWidget*>(m_btnStart), static_cast<QWidget*>(m_btnStop),
                     static_cast<QWidget*>(m_btnEdit)})
    row->addWidget(w);
  return row;
}

// Buttons and the cruise dialog reach the panel's signals directly, so the
// receiver sees each id and press flag exactly as it was sent.
void CPtzCtrlPanel::connectSignals()
{
  connect(m_directions, &CPTZButtons::clicked, this, &CPtzCtrlPanel::ptzContral);
  for (CCommandButton* button : m_lensButtons)
    connect(button, &CCommandButton::clicked, this, &CPtzCtrlPanel::ptzContral);
  // QLabel::setNum exists for int and double, so the overload has to be named.
  connect(m_speedSlider, &QSlider::valueChanged, m_speedValue, qOverload<int>(&QLabel::setNum));
  connect(m_speedSlider, &QSlider::valueChanged, this, &CPtzCtrlPanel::onSpeedValueChange);
  connect(m_tourDialog, &CPointTourDialog::cruiseControl, this, &CPtzCtrlPanel::cruiseControl);
}

// Sets the visible texts, tips and accessible names. It runs once at construction and again on
// each language change, so a new text belongs here rather than in a row builder.
void CPtzCtrlPanel::retranslate()
{
  m_title->setTitle(tr("PTZ"));
  for (int r = 0; r < m_lensLabels.size(); ++r) {
    const LensRow& lens = kLensRows[r];
    m_lensLabels[r]->setText(tr(lens.caption));
    m_lensButtons[2 * r]->setToolTip(tr(lens.leftTip));
    m_lensButtons[2 * r]->setAccessibleName(tr(lens.leftTip));
    m_lensButtons[2 * r + 1]->setToolTip(tr(lens.rightTip));
    m_lensButtons[2 * r + 1]->setAccessibleName(tr(lens.rightTip));
  }
  m_speedCaption->setText(tr("Step"));
  m_presetCaption->setText(tr("Preset:"));
  m_cruiseCaption->setText(tr("Cruise:"));
  // Must follow the order of kToolTips, because both are read with the same index; a button added
  // to one needs its entry in the other and a higher loop limit.
  QToolButton* const toolButtons[] = {m_btnGoto, m_btnAdd, m_btnDel, m_btnStart, m_btnStop, m_btnEdit};
  for (int i = 0; i < 6; ++i) {
    toolButtons[i]->setToolTip(tr(kToolTips[i]));
    toolButtons[i]->setAccessibleName(tr(kToolTips[i]));
  }
}

void CPtzCtrlPanel::changeEvent(QEvent* event)
{
  // Qt sends this event when a translator is installed or removed. The base class still gets it
  // afterwards, like each other change event.
  if (event->type() == QEvent::LanguageChange)
    retranslate();
  QDialog::changeEvent(event);
}

// Runs on each change of the slider value, so dragging from 5 to 8 can emit several Speed codes in
// turn.
void CPtzCtrlPanel::onSpeedValueChange(int value)
{
  emit ptzContral(PtzUiCommand::Speed, value);
}

// Parses the shown text; toInt() gives 0 when there is no number to read.
int CPtzCtrlPanel::presetNumber() const
{
  return m_cmbPreset->currentText().toInt();
}

int CPtzCtrlPanel::cruiseNumber() const
{
  return m_cmbCruise->currentText().toInt();
}

// The number travels as the signal's value: with preset 12 selected this emits (PresetGoto, 12).
// The other preset and cruise slots differ only in code and combo box.
void CPtzCtrlPanel::onGotoBtnClicked()
{
  emit ptzContral(PtzUiCommand::PresetGoto, presetNumber());
}

void CPtzCtrlPanel::onAddBtnClicked()
{
  emit ptzContral(PtzUiCommand::PresetSet, presetNumber());
}

void CPtzCtrlPanel::onDelBtnClicked()
{
  emit ptzContral(PtzUiCommand::PresetDelete, presetNumber());
}

void CPtzCtrlPanel::onStartBtnClicked()
{
  emit ptzContral(PtzUiCommand::CruiseStart, cruiseNumber());
}

void CPtzCtrlPanel::onStopBtnClicked()
{
  emit ptzContral(PtzUiCommand::CruiseStop, cruiseNumber());
}

// Blocks here until the dialog is closed, yet its commands still go out meanwhile, since
// cruiseControl is forwarded by a direct connection.
void CPtzCtrlPanel::onEditBtnClicked()
{
  m_tourDialog->exec();
}

// Centres the panel again after each size change, including the first one before it is shown.
// Moving the window does not resize it, so this does not call itself again.
void CPtzCtrlPanel::resizeEvent(QResizeEvent* event)
{
  QDialog::resizeEvent(event);
  centreOnScreen();
}

// The area's own left and top are not added to the centred value, only
// taken as the lowest place the panel may go.
void CPtzCtrlPanel::centreOnScreen()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the panel keeps its position.
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  // With an area 1920 wide starting at 0 and a panel 200 wide, x is 860. A panel wider than the
  // area gives a negative number, and the left edge is used instead.
  const int x = std::max((area.width() - width()) / 2, area.left());
  const int y = std::max((area.height() - height()) / 2, area.top());
  move(x, y);
}
