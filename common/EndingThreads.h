// Waiting, at a process's end, for threads that are on their way out.
#pragma once

// Waits until no thread of the process but the caller is runnable, for at
// most limitMs. A QThread's wait() returns when its run() has ended, a moment
// before the thread has freed Qt's record of it (the last thing it does); a
// process that ends in that moment leaves the record behind, and the leak
// check of the sanitised build reports it. The threads that stay (a log
// writer, Qt's own) sleep in their waits; a thread that still runs is one
// that is ending. Call it where the process ends, after the threads were
// told to stop.
void waitForEndingThreads(int limitMs = 10000);

// Registers waitForEndingThreads to run at exit, after the global objects
// made after this call (Qt's among them) have been destroyed and stopped
// their threads, and before the leak check, which was registered first.
void waitForEndingThreadsAtExit();
