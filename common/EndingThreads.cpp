/*
 * Polls the process's thread list in /proc, pausing a millisecond between rounds, until no thread
 * but the caller is in state R or the time limit has passed.
 */
#include "common/EndingThreads.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The state letter of /proc/self/task/<tid>/stat: the field after the name,
// which is in parentheses and may itself hold spaces or parentheses.
char threadState(const std::string& tid)
{
  std::ifstream stat("/proc/self/task/" + tid + "/stat");
  std::string line;
  if (!std::getline(stat, line))
    return 'X';  // gone already
  // Searching from the end skips any parenthesis within the name: in "7 (a b) S 1" the last ")" is
  // at index 6, so the state is at 8.
  const std::string::size_type close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 'X' : line[close + 2];
}

bool anotherThreadRuns()
{
  DIR* tasks = opendir("/proc/self/task");
  // Without a thread list the answer is "none runs", which ends the wait at once instead of using
  // up the limit.
  if (!tasks)
    return false;
  const std::string self = std::to_string(static_cast<long>(syscall(SYS_gettid)));
  bool runs = false;
  while (const dirent* entry = readdir(tasks)) {
    const std::string tid = entry->d_name;
    if (tid == "." || tid == ".." || tid == self)
      continue;
    if (threadState(tid) == 'R') {
      runs = true;
      break;
    }
  }
  closedir(tasks);
  return runs;
}

// atexit takes a function without parameters, so this wrapper supplies the default limit.
void waitAtExit()
{
  waitForEndingThreads();
}

}  // namespace

void waitForEndingThreads(int limitMs)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (anotherThreadRuns() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void waitForEndingThreadsAtExit()
{
  std::atexit(&waitAtExit);
}
