/*
 * Builds a two-page tab widget that fills this widget, one page for channels and one for alarm
 * outputs; the pages are plain children and no signals are connected here.
 */
#include "NewPlanLinkage.h"

#include "NewPlanLinkageAlarmOutput.h"
#include "NewPlanLinkageChannel.h"

#include <QTabWidget>
#include <QVBoxLayout>

CNewPlanLinkage::CNewPlanLinkage(QWidget* parent) : QWidget(parent)
{
  auto* tabs = new QTabWidget;
  tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  tabs->addTab(new CNewPlanLinkageChannel(tabs), tr("Channel"));
  tabs->addTab(new CNewPlanLinkageAlarmOutput(tabs), tr("Alarm Output"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The tab widget was made without a parent; adding it to this widget's layout gives it one, so
  // it is deleted along with the step.
  layout->addWidget(tabs);
}
