// The player tests' wait for a condition, without judging speed: the
// minute's bound only keeps a broken player from hanging the run.
#pragma once

#include <chrono>
#include <thread>

template <typename Fn>
bool eventually(Fn done)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
