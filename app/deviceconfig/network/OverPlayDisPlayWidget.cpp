/*
 * Sets up a bare widget: its object name, a starting size that a layout may still change, and a
 * window title.
 */
#include "OverPlayDisPlayWidget.h"

namespace over_play_display_widget {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

}  // namespace over_play_display_widget

COverPlayDisPlayWidget::COverPlayDisPlayWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("COverPlayDisPlayWidget"));
  resize(over_play_display_widget::kWidth, over_play_display_widget::kHeight);
  setWindowTitle(tr("COverPlayDisPlayWidget"));
}
