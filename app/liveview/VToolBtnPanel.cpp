/*
 * Builds a row of icon buttons and turns their clicks into signals that carry a plain number. The
 * constructor does the whole set-up: it creates the split box, fills it from the given counts,
 * adds the function buttons unless they are left out, and joins the button groups to the panel's
 * signals. Each button is registered under the number its signal has to carry, so a click needs no
 * lookup. After construction only the tour icon changes, through a signal that the panel connects
 * to its own slot.
 */
#include "VToolBtnPanel.h"

#include "widgets/Skin.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace {

QFrame* spacerFrame(QWidget* parent)
{
  auto* frame = new QFrame(parent);
  frame->setFixedSize(30, 10);
  return frame;
}

// With a skin path of "/skin", the name "split4" gives "/skin/buttons/split4.png". Both places are
// filled by one arg() call, so a percent sign in the path is not taken for a placeholder.
QString buttonIconFile(const QString& name)
{
  return QStringLiteral("%1/buttons/%2.png").arg(skinPath(), name);
}

}  // namespace

CVToolBtnPanel::CVToolBtnPanel(const int* windowCounts, int count, QWidget* parent, bool withoutFunctions)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("VToolBtnPanel"));
  // The skin's style sheet gives the bar its own background.
  setAttribute(Qt::WA_StyledBackground);
  auto* mainLayout = new QHBoxLayout(this);
  mainLayout->setContentsMargins(0, 5, 0, 5);
  m_splitBox = createGroup(0, QSizePolicy::Expanding);
  addSplitButtons(windowCounts, count);
  mainLayout->addWidget(m_splitBox);
  if (!withoutFunctions)
    addFunctionButtons(mainLayout);
  // Added this late so that it follows the maximise button, which addFunctionButtons appends to
  // this same box.
  m_splitBox->layout()->addWidget(spacerFrame(m_splitBox));
  auto* filler = new QFrame(this);
  // Takes the width that is left over, which keeps the groups at the left end.
  filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  mainLayout->addWidget(filler);
  connect(m_splitGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::changeWindowMode);
}

QGroupBox* CVToolBtnPanel::createGroup(int horizontalMargin, QSizePolicy::Policy vertical)
{
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  box->setSizePolicy(QSizePolicy::Preferred, vertical);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(horizontalMargin, 4, horizontalMargin, 4);
  return box;
}

void CVToolBtnPanel::addSplitButtons(const int* windowCounts, int count)
{
  m_splitBox->layout()->addWidget(spacerFrame(m_splitBox));
  m_splitGroup = new QButtonGroup(this);
  for (int i = 0; i < count; ++i) {
    const int windows = windowCounts[i];
    QToolButton* button = createButton(m_splitBox, QSize(30, 26), buttonIconFile(QStringLiteral("split%1").arg(windows)),
                                       QStringLiteral("%1 %2").arg(windows).arg(tr("Split")));
    m_splitBox->layout()->addWidget(button);
    // The id is the window count itself: with the counts {1, 4, 9}, a click on the third button
    // emits changeWindowMode(9).
    m_splitGroup->addButton(button, windows);
  }
}

void CVToolBtnPanel::addFunctionButtons(QHBoxLayout* mainLayout)
{
  auto* gap = spacerFrame(this);
  gap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  mainLayout->addWidget(gap);
  QGroupBox* functionBox = createGroup(20, QSizePolicy::Preferred);
  m_functionGroup = new QButtonGroup(this);
  const struct {
    Function id;
    const char* icon;
    QString tip;
  } functions[] = {
      {FuncMaximize, "MaximazeWindow", tr("Maximize Window")},
      {FuncSaveView, "SaveView", tr("Save View")},
      {FuncTour, "StartTour", tr("Tour")},
  };
  for (const auto& f : functions) {
    // The maximise button sits with the splits; the others in their own group.
    QGroupBox* box = f.id == FuncMaximize ? m_splitBox : functionBox;
    QToolButton* button = createButton(box, QSize(30, 30), buttonIconFile(QLatin1String(f.icon)), f.tip);
    box->layout()->addWidget(button);
    m_functionGroup->addButton(button, f.id);
  }
  // The static cast holds because createButton makes every button of the group a QToolButton.
  m_tourButton = static_cast<QToolButton*>(m_functionGroup->button(FuncTour));
  connect(this, &CVToolBtnPanel::updateTourStatus, this, &CVToolBtnPanel::onUpdateTourStatus);
  mainLayout->addWidget(functionBox);
  connect(m_functionGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::triggerFunction);
}

QToolButton* CVToolBtnPanel::createButton(QWidget* parent, QSize size, const QString& iconFile, const QString& tip)
{
  auto* button = new QToolButton(parent);
  button->setFixedSize(size);
  button->setObjectName(QStringLiteral("VToolBtn"));
  button->setIcon(QIcon(iconFile));
  button->setIconSize(size);
  button->setToolTip(tip);
  // Icon-only: the tip is also what a screen reader says.
  button->setAccessibleName(tip);
  return button;
}

void CVToolBtnPanel::onUpdateTourStatus(bool running)
{
  // The pointer stays null in a panel built without functions, and this public slot can be called
  // there too.
  if (!m_tourButton)
    return;
  // Starts from an empty icon, so the picture of the previous state does not remain as an
  // alternative.
  QIcon icon;
  icon.addFile(buttonIconFile(running ? QStringLiteral("StopTour") : QStringLiteral("StartTour")), QSize(), QIcon::Normal,
               QIcon::On);
  m_tourButton->setIcon(icon);
}
