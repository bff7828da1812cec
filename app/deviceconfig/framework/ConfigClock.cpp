/*
 * Reads milliseconds from a replaceable function or, without one, from a timer started at the
 * first such read.
 */
#include "ConfigClock.h"

#include <QElapsedTimer>

namespace config_clock {

CConfigClock::Source& source()
{
  // Built on first use, so the order of static initialization does not matter to setSource().
  static CConfigClock::Source s_source;
  return s_source;
}

qint64 steadyMs()
{
  static QElapsedTimer s_timer = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return s_timer.elapsed();
}

}  // namespace config_clock

qint64 CConfigClock::nowMs()
{
  const Source& source = config_clock::source();
  return source ? source() : config_clock::steadyMs();
}

void CConfigClock::setSource(const Source& source)
{
  config_clock::source() = source;
}
