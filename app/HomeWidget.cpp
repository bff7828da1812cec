/*
 * Stacks three titled button panels in one vertical layout and sends every panel's click through a
 * single slot, which turns a Monitor click into the id of a concrete page before passing it on.
 */
#include "HomeWidget.h"

#include "FuncWidgetManager.h"
#include "widgets/ButtonPanel.h"

#include <QVBoxLayout>

CHomeWidget::CHomeWidget(QWidget* parent) : CDropWidget(parent)
{
  setObjectName(QStringLiteral("HomeWidget"));
  // addPanel reaches this layout through layout(), so it has to be in place before the first panel
  // is added.
  new QVBoxLayout(this);
  m_generalFunctions = addPanel(tr("General Functions"));
  m_configManager = addPanel(tr("Config Manager"));
  m_extensions = addPanel(tr("Extensions"));
}

CButtonPanel* CHomeWidget::addPanel(const QString& title)
{
  auto* panel = new CButtonPanel(this);
  panel->setTitle(title);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout()->addWidget(panel);
  connect(panel, &CButtonPanel::btnClicked, this, &CHomeWidget::onFuctionSelected);
  return panel;
}

CButtonPanel* CHomeWidget::panel(int group) const
{
  switch (group) {
  case GeneralFunctions:
    return m_generalFunctions;
  case ConfigManager:
    return m_configManager;
  case Extensions:
    return m_extensions;
  default:
    return nullptr;
  }
}

int CHomeWidget::addFunctionButton(int group, const QString& name, const QString& tipText, const QIcon& icon,
                                   int id)
{
  CButtonPanel* target = panel(group);
  if (!target)
    return -1;
  return target->addButton(name, tipText, icon, id, QSize(100, 100));
}

void CHomeWidget::onFuctionSelected(int id)
{
  if (id == FuncMonitor) {
    // The page is marked in use as soon as it is allocated. The sum relies on consecutive page
    // ids: index 2 gives the third page, and -1 falls back to the fourth.
    const int index = CFuncWidgetManager::instance()->allocMonitorPage(1);
    id = index < 0 ? FuncMonitorPage4 : FuncMonitorPage1 + index;
  }
  emit selectedFuction(id);
}
