/*
 * Builds a titled box with a row of fixed-size tool buttons and a tip line below it. addButton()
 * stores the tip as the button's "what's this" text and puts the panel's event filter on the
 * button; the filter then copies the text to the tip line while the pointer is over the button.
 * Clicks run through the button group, which knows each button by its id, and leave the panel as
 * btnClicked.
 */
#include "ButtonPanel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Numbers are not given back, so a panel built later goes on counting where the last one stopped.
int CButtonPanel::s_runningNumber = 1;

namespace ButtonPanel {
constexpr int kSpacing = 20;        // around the group box and between buttons
constexpr int kTipHeight = 30;
constexpr int kIconInset = 40;      // the icon is this much smaller than its button
constexpr int kRowTopMargin = 30;
constexpr int kButtonTopMargin = 20;
}  // namespace ButtonPanel

// The group box is made before the tip line and the filler because both take it as their parent.
CButtonPanel::CButtonPanel(QWidget* parent)
    : QWidget(parent),
      m_buttonRow(new QHBoxLayout),
      m_groupBox(new QGroupBox(this)),
      m_tipLine(new QLabel(m_groupBox)),
      m_filler(new QFrame(m_groupBox))
{
  setObjectName(QStringLiteral("ButtonPannel"));
  m_groupBox->setObjectName(QStringLiteral("ButtonPanelGroup"));
  m_tipLine->setObjectName(QStringLiteral("ButtonPannelTip"));
  m_tipLine->setFixedHeight(ButtonPanel::kTipHeight);
  m_tipLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_tipLine->setTextFormat(Qt::PlainText);
  m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_buttonRow->setSpacing(ButtonPanel::kSpacing);
  buildLayout();
  connect(&m_buttonGroup, &QButtonGroup::idClicked, this, &CButtonPanel::btnClicked);
}

void CButtonPanel::buildLayout()
{
  auto* outer = new QHBoxLayout(this);
  // No room above and below the group box: the page's own spacing parts the
  // groups, and three of them fit the smallest window (720 high) only so.
  const QMargins sides = outer->contentsMargins();
  outer->setContentsMargins(sides.left(), 0, sides.right(), 0);
  outer->addSpacing(ButtonPanel::kSpacing);
  outer->addWidget(m_groupBox);
  outer->addSpacing(ButtonPanel::kSpacing);
  auto* inner = new QVBoxLayout(m_groupBox);
  inner->addLayout(m_buttonRow);
  inner->addWidget(m_tipLine);
  m_buttonRow->addWidget(m_filler);
}

QString CButtonPanel::buttonText(const QString& text)
{
  if (text.size() <= kLongTextLength)
    return text;
  // "Add new channel group" has 21 characters: the blank at 3 comes too early, the one at 7 takes
  // the break and stays at the head of the second line. A long text with no blank from there on is
  // left whole.
  for (int i = kEarliestBreak; i < text.size(); ++i) {
    if (text.at(i).isSpace())
      return text.left(i) + QLatin1Char('\n') + text.mid(i);
  }
  return text;
}

int CButtonPanel::addButton(const QString& text, const QString& tipText, const QIcon& icon, int id,
                            const QSize& buttonSize)
{
  auto* button = new QToolButton(m_groupBox);
  button->setText(buttonText(text));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIcon(icon);
  // A button of 100 by 100 gets an icon of 60 by 60, which leaves room for the text below it.
  button->setIconSize(buttonSize - QSize(ButtonPanel::kIconInset, ButtonPanel::kIconInset));
  button->setFixedSize(buttonSize);
  button->setObjectName(QStringLiteral("PannelButton"));
  button->installEventFilter(this);
  button->setWhatsThis(tipText);
  // The shown text may carry a line break; a screen reader reads the name.
  button->setAccessibleName(text);
  button->setContentsMargins(0, ButtonPanel::kButtonTopMargin, 0, 0);

  m_buttonRow->setContentsMargins(0, ButtonPanel::kRowTopMargin, 0, 0);
  // The filler is taken out and put back so that it stays last; a button added after it would be
  // pushed to the right.
  m_buttonRow->removeWidget(m_filler);
  m_buttonRow->addWidget(button);
  m_buttonRow->addWidget(m_filler);

  // The -1 is replaced before the group sees it, because QButtonGroup would give such a button a
  // negative id of its own.
  const int usedId = id == -1 ? s_runningNumber++ : id;
  m_buttonGroup.addButton(button, usedId);
  return usedId;
}

void CButtonPanel::setTitle(const QString& text)
{
  m_groupBox->setTitle(text);
}

void CButtonPanel::setButtonHidden(int id, bool hidden)
{
  if (QAbstractButton* button = m_buttonGroup.button(id))
    button->setHidden(hidden);
}

bool CButtonPanel::eventFilter(QObject* watched, QEvent* event)
{
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // Checking the group keeps events of other watched objects away from the tip line.
  if (button && button->group() == &m_buttonGroup) {
    if (event->type() == QEvent::Enter)
      m_tipLine->setText(button->whatsThis());
    else if (event->type() == QEvent::Leave)
      m_tipLine->clear();
  }
  return QWidget::eventFilter(watched, event);
}
