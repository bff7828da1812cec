/*
 * Builds a mask as a frameless child rectangle, filled opaque white in every colour group so that
 * disabled or inactive it looks the same.
 */
#include "RegionalCoverageWidget.h"

CRegionalCoverageWidget::CRegionalCoverageWidget(const QRect area, QWidget* parent)
    : CFramelessWidget(area.left(), area.top(), area.right(), area.bottom(), parent, true)
{
  QPalette white = palette();
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    white.setColor(QPalette::ColorGroup(group), QPalette::Window, QColor(255, 255, 255, 255));
  setPalette(white);
  setAutoFillBackground(true);
}
