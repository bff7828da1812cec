/*
 * Wraps the global alarm settings form in a tab widget, as its single tab, and makes both page and
 * form transparent.
 */
#include "AlarmConfigWidget.h"

#include "AlarmGlobalConfigWidget.h"

#include <QGridLayout>
#include <QTabWidget>

CAlarmConfigWidget::CAlarmConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(35, 30, 35, 30);
  setObjectName(QStringLiteral("AlarmConfigWidget"));
  // The name selector limits the rule to this widget; a bare background rule would also reach its
  // children.
  setStyleSheet(QStringLiteral("#AlarmConfigWidget{background:transparent;}"));
  auto* tabs = new QTabWidget(this);
  tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* global = new CAlarmGlobalConfigWidget(this);
  global->setObjectName(QStringLiteral("AlarmGlobal"));
  global->setStyleSheet(QStringLiteral("#AlarmGlobal{background:transparent;}"));
  global->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  tabs->addTab(global, tr("Global Config"));
  grid->addWidget(tabs);
}
