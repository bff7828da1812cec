// The steady clock the configuration pages measure elapsed time with (how
// long ago a device's clock was read). Tests set a source of their own to
// hold the clock still or move it on; everything else reads the monotonic
// clock of the system.
#pragma once

#include <QtGlobal>

#include <functional>

class CConfigClock {
public:
  using Source = std::function<qint64()>;

  // Milliseconds on a steady clock; only differences mean anything.
  static qint64 nowMs();
  // The clock nowMs reads from now on; an empty source restores the steady clock.
  static void setSource(const Source& source);
};
