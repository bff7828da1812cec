// Round-trip latency and throughput of requests through the dispatcher, the
// router and the live-view module, once with idle threads woken by a post and
// once with the plain 10 ms sleep between polls, followed by ratio lines.
#include <benchmark/benchmark.h>

#include <time.h>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/LogicMdl.h"
#include "frame/ProcessBase.h"
#include "modules/MonitorMdl.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every request at once, so that a round trip measures only the frame.
class CEchoMonitor : public CMonitorMdl {
public:
  using CMonitorMdl::CMonitorMdl;
  int OnRequest(const ModuleMessage&) override { return 1; }
};

CMonitorMdl* MakeEchoMonitor(CProcessBase* owner)
{
  return new CEchoMonitor(owner);
}
const LogicModuleFactory kEchoFactory{&MakeEchoMonitor, nullptr, nullptr, nullptr, nullptr};

// Counts the answered requests as the dispatcher hands them over.
struct Answers {
  std::mutex mutex;
  std::condition_variable changed;
  long count = 0;

  void WaitFor(long target)
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return count >= target; });
  }
};

void CountAnswer(const AppMessage&, const AppMessage* request, intptr_t user)
{
  if (!request)
    return;
  auto* answers = reinterpret_cast<Answers*>(user);
  std::lock_guard<std::mutex> lock(answers->mutex);
  ++answers->count;
  answers->changed.notify_all();
}

// The library brought up with the echo module in the chosen idle mode.
class CRunningFrame {
public:
  explicit CRunningFrame(bool sleepPolling)
  {
    CProcessBase::SetSleepPolling(sleepPolling);
    CLogicMdl::SetModuleFactory(&kEchoFactory);
    CClientContext::GetInstance()->SetDispatchTap(&CountAnswer, reinterpret_cast<intptr_t>(&m_answers));
    CClientLibrary::Init(nullptr, 0);
  }
  ~CRunningFrame()
  {
    CClientLibrary::UnInit();
    CLogicMdl::SetModuleFactory(nullptr);
    CProcessBase::SetSleepPolling(false);
  }

  long Post()
  {
    AppMessage request;
    std::memset(&request, 0, sizeof request);
    request.Type = 160;
    request.Kind = MessageKind_Request;
    CClientLibrary::AppThread()->PostMessage(request);
    return ++m_posted;
  }
  void WaitFor(long answered) { m_answers.WaitFor(answered); }

private:
  Answers m_answers;
  long m_posted = 0;
};

const char* ModeName(int64_t mode)
{
  return mode ? "sleep_poll" : "wake_on_post";
}

// Results kept for the ratio lines after the run.
std::map<std::string, double> g_results;

double Percentile(std::vector<double> samples, double p)
{
  if (samples.empty())
    return 0;
  std::sort(samples.begin(), samples.end());
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(p * (samples.size() - 1) + 0.5));
  return samples[index];
}

void BM_RequestRoundTrip(benchmark::State& state)
{
  const bool polling = state.range(0) != 0;
  CRunningFrame frame(polling);
  // Let every thread reach its idle wait, as a real caller would find them.
  QThread::msleep(50);
  std::vector<double> micros;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    frame.WaitFor(frame.Post());
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    micros.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  const double p50 = Percentile(micros, 0.50);
  const double p99 = Percentile(micros, 0.99);
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = p99;
  g_results[std::string("p50 ") + ModeName(state.range(0))] = p50;
  g_results[std::string("p99 ") + ModeName(state.range(0))] = p99;
}
BENCHMARK(BM_RequestRoundTrip)->ArgName("sleep_poll")->Arg(0)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestRoundTrip)->ArgName("sleep_poll")->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Throughput100k(benchmark::State& state)
{
  constexpr long kRequests = 100000;
  const bool polling = state.range(0) != 0;
  double seconds = 0;
  for (auto _ : state) {
    CRunningFrame frame(polling);
    QThread::msleep(50);
    const Clock::time_point begin = Clock::now();
    for (long i = 0; i < kRequests; ++i)
      frame.Post();
    frame.WaitFor(kRequests);
    seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
  }
  const double perSecond = kRequests / seconds;
  state.counters["requests_per_s"] = perSecond;
  // The best of the repetitions: a loaded machine only ever slows a run down.
  double& best = g_results[std::string("throughput ") + ModeName(state.range(0))];
  best = std::max(best, perSecond);
}
BENCHMARK(BM_Throughput100k)->ArgName("sleep_poll")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU the idle library spends on its own: the dispatcher, the router and five
// modules waiting for work with nothing posted.
void BM_IdleCpu(benchmark::State& state)
{
  const bool polling = state.range(0) != 0;
  CRunningFrame frame(polling);
  QThread::msleep(50);
  double share = 0;
  for (auto _ : state) {
    const double cpuBegin = ProcessCpuSeconds();
    const Clock::time_point begin = Clock::now();
    QThread::msleep(1000);
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    share = (ProcessCpuSeconds() - cpuBegin) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_percent"] = share * 100;
  g_results[std::string("idle cpu ") + ModeName(state.range(0))] = share * 100;
}
BENCHMARK(BM_IdleCpu)->ArgName("sleep_poll")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const std::string& key, bool pollingOverWake)
{
  const auto wake = g_results.find(key + " wake_on_post");
  const auto poll = g_results.find(key + " sleep_poll");
  if (wake == g_results.end() || poll == g_results.end() || wake->second == 0 || poll->second == 0)
    return;
  const double ratio = pollingOverWake ? poll->second / wake->second : wake->second / poll->second;
  std::printf("ratio %-28s %10.1f x  (wake_on_post %.1f, sleep_poll %.1f)\n", what, ratio, wake->second,
              poll->second);
}

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio("p50 latency, poll/wake", "p50", true);
  PrintRatio("p99 latency, poll/wake", "p99", true);
  PrintRatio("throughput, wake/poll", "throughput", false);
  return 0;
}
