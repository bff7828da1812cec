// Process-wide values that have their start before main runs and that pages
// of several parts read.
#pragma once

#include <QDateTime>

namespace pre_main {

// The pi the drag thresholds are computed with.
constexpr double kPi = 3.1415926;
// The live view's video grid tells a drag's direction by its slope: below
// tan(pi/8) it is horizontal, above tan(3 pi/8) vertical, diagonal between.
extern const double kDragSlopeHorizontal;
extern const double kDragSlopeVertical;
// The playback record-time panel's reference date-time, a null one.
extern const QDateTime kRecordTimeReference;

}  // namespace pre_main
