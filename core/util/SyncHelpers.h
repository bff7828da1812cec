// Helpers over Qt's synchronisation objects.
#pragma once

class QSemaphore;

// Takes every unit the semaphore holds, waiting at most 100 ms for them, so
// that a session starting anew does not see releases meant for the last one.
void drainSemaphore(QSemaphore& semaphore);
