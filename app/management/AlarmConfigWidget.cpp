#include "AlarmConfigWidget.h"

#include <QGridLayout>
#include <QTabWidget>

// The page's one tab, the global alarm settings, is added with its own class.
CAlarmConfigWidget::CAlarmConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(35, 30, 35, 30);
  setObjectName(QStringLiteral("AlarmConfigWidget"));
  setStyleSheet(QStringLiteral("#AlarmConfigWidget{background:transparent;}"));
  auto* tabs = new QTabWidget(this);
  tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(tabs);
}
