/*
 * Shows tour projects as cards in a grid and keeps the Add button behind the last one. Cards are
 * not created or deleted on a click: the request goes to the gateway or the editor, and the
 * gateway's projectAdded and projectRemoved signals then change the map and the grid. Each slot is
 * two grid rows high, so that the smaller button can sit in the lower half of its slot.
 */
#include "TourConfigWidget.h"

#include "TourNodeWidget.h"
#include "TourProjectConfig.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Far beyond any card: the fillers push cards and button into the top-left
// corner (empty grid rows and columns take no room).
constexpr int kFillerCell = 500;

// Made without a parent; the grid's addWidget() gives it to the group box, which then owns it.
QWidget* filler(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
  auto* widget = new QWidget;
  widget->setSizePolicy(horizontal, vertical);
  return widget;
}

}  // namespace

CTourConfigWidget::CTourConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(38, 18, 38, 18);
  auto* group = new QGroupBox(tr("Config Tour List"));
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  page->addWidget(group);
  m_grid = new QGridLayout(group);
  m_grid->setContentsMargins(10, 35, 10, 20);

  m_addButton = new QToolButton;
  m_addButton->setObjectName(QStringLiteral("AddTourNodeButton"));
  m_addButton->setFixedSize(150, 115);
  m_addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_addButton->setIcon(skinIcon(QStringLiteral("/icons/AddTourNode.png")));
  m_addButton->setIconSize(QSize(36, 36));
  m_addButton->setToolTip(tr("Add"));
  m_addButton->setAccessibleName(tr("Add"));
  m_grid->addWidget(filler(QSizePolicy::Expanding, QSizePolicy::Preferred), 1, kFillerCell);
  m_grid->addWidget(filler(QSizePolicy::Preferred, QSizePolicy::Expanding), kFillerCell, 0);
  m_grid->addWidget(m_addButton, 1, kFillerCell - 1, Qt::AlignCenter);

  CGlobalLogic* gateway = CGlobalLogic::instance();
  connect(gateway, &CGlobalLogic::projectAdded, this, &CTourConfigWidget::onProjectAdded);
  connect(m_addButton, &QToolButton::clicked, this, &CTourConfigWidget::onAddProject);
  connect(gateway, &CGlobalLogic::projectRemoved, this, &CTourConfigWidget::onProjectRemoved);
  // Comes after the connections, because the cards are built from the projectAdded signals that
  // loading sends out.
  gateway->loadTourProjects();
}

// Card 7, for example, goes to row 2, column 1 and covers rows 2 and 3.
void CTourConfigWidget::placeCard(CTourNodeWidget* card, int k)
{
  m_grid->addWidget(card, 2 * (k / kCardsPerLine), k % kCardsPerLine, 2, 1);
}

// With 7 cards the button goes to row 3, column 1; with none, to row 1, column 0.
void CTourConfigWidget::placeAddButton(int n)
{
  m_grid->removeWidget(m_addButton);
  m_grid->addWidget(m_addButton, 2 * (n / kCardsPerLine) + 1, n % kCardsPerLine);
}

void CTourConfigWidget::onProjectAdded(Tarsk_ProjectInfo project)
{
  const int id = project.Tour.Index;
  // A second load of the store announces the projects again: one card each.
  if (CTourNodeWidget* shown = m_cards.value(id, nullptr)) {
    shown->setProject(id, project);
    return;
  }
  auto* card = new CTourNodeWidget(this);
  card->setFixedSize(CTourNodeWidget::kWidth, CTourNodeWidget::kHeight);
  card->setProject(id, project);
  m_cards.insert(id, card);
  connect(card, &CTourNodeWidget::edit, this, &CTourConfigWidget::onEditProject);
  connect(card, &CTourNodeWidget::remove, this, &CTourConfigWidget::onRemoveProject);
  const int n = int(m_cards.size());
  placeCard(card, n - 1);
  placeAddButton(n);
}

void CTourConfigWidget::onRemoveProject(int projectId)
{
  if (Tarsk_Client_IsTouring()) {
    FancyMessageBox::showMessage(tr("please stop tour first"));
    return;
  }
  // The card stays until projectRemoved comes back, so the page keeps showing a project that was
  // not removed.
  CGlobalLogic::instance()->removeTourProject(projectId);
}

void CTourConfigWidget::onProjectRemoved(int projectId)
{
  if (CTourNodeWidget* card = m_cards.take(projectId)) {
    m_grid->removeWidget(card);
    card->close();
    // Later: the removal may come from this card's own close button.
    card->deleteLater();
  }
  // Closes the gap by placing the remaining cards again in the order of their ids. Adding a widget
  // that is already in the grid moves it.
  int k = 0;
  for (CTourNodeWidget* card : std::as_const(m_cards))
    placeCard(card, k++);
  placeAddButton(k);
}

void CTourConfigWidget::onAddProject()
{
  onEditProject(-1);
}

// The editor is created on first use and then reused, so setProject() has to run before each
// showing. The id -1 from onAddProject() asks for a new project.
void CTourConfigWidget::onEditProject(int projectId)
{
  if (!m_editor) {
    m_editor = new CTourProjectConfig(this);
    connect(m_editor, &CTourProjectConfig::projectEdited, this, &CTourConfigWidget::onProjectEdited);
  }
  m_editor->setProject(projectId);
  m_editor->showNormal();
}

// Refreshes an existing card only; a project without a card gets one through onProjectAdded().
void CTourConfigWidget::onProjectEdited(Tarsk_ProjectInfo project)
{
  if (CTourNodeWidget* card = m_cards.value(project.Tour.Index, nullptr))
    card->setProject(project.Tour.Index, project);
}
