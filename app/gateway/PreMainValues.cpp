/*
 * Computes the two drag slopes, about 0.414 and 2.414, before main.
 */
#include "PreMainValues.h"

#include <cmath>

namespace pre_main {

const double kDragSlopeHorizontal = std::tan(kPi / 8);
const double kDragSlopeVertical = std::tan(3 * kPi / 8);
const QDateTime kRecordTimeReference;

}  // namespace pre_main
