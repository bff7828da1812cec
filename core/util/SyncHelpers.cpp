/*
 * Empties a semaphore by acquiring the number of units it reports available.
 */
#include "util/SyncHelpers.h"

#include <QSemaphore>

namespace {

constexpr int kDrainWaitMs = 100;

}  // namespace

void drainSemaphore(QSemaphore& semaphore)
{
  const int units = semaphore.available();
  if (units > 0)
    semaphore.tryAcquire(units, kDrainWaitMs);
}
