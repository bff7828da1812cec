// The console reporter that also keeps each benchmark's real time per
// iteration, so that main can print ratios between rows after the runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class CRatioCollector : public benchmark::ConsoleReporter {
public:
    explicit CRatioCollector(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run> &reports) override;

    // Nanoseconds per iteration of the run registered under that name, or a negative value when it did not run.
    double NanosPerIteration(const std::string &name) const;

private:
    std::map<std::string, double> m_nanos; // run name -> ns per iteration (median of repetitions when asked)
};
