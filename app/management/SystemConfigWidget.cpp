/*
 * Builds a page with a single tab that holds the preferences form. The form loads its own values
 * when shown, so nothing is passed to it here. The style rules select by object name, which keeps
 * the transparent background off child widgets.
 */
#include "SystemConfigWidget.h"

#include "SysBaseConfig.h"

#include <QGridLayout>
#include <QTabWidget>

CSystemConfigWidget::CSystemConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(35, 30, 35, 30);
  setObjectName(QStringLiteral("SystemConfigWidget"));
  setStyleSheet(QStringLiteral("#SystemConfigWidget{background:transparent;}"));
  auto* tabs = new QTabWidget(this);
  tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* basic = new CSysBaseConfig(this);
  basic->setObjectName(QStringLiteral("BasicConfig"));
  basic->setStyleSheet(QStringLiteral("#BasicConfig{background:transparent;}"));
  basic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  tabs->addTab(basic, tr("Basic Config"));
  grid->addWidget(tabs, 1, 1);
}
