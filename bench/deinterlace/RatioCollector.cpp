/*
 * Stores one time per benchmark on the way to the console printer, skipping failed runs and
 * aggregates other than the median.
 */
#include "RatioCollector.h"

void CRatioCollector::ReportRuns(const std::vector<Run> &reports)
{
    for (const Run &run : reports) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type != Run::RT_Iteration && !median)
            continue;
        // The multiplier is units per second: 2 ms gives 2 * 1e9 / 1e3 = 2,000,000 ns.
        const double nanos = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // A later report replaces an earlier one of the same name, as the median does with single
        // repetitions.
        m_nanos[run.run_name.function_name] = nanos;
    }
    ConsoleReporter::ReportRuns(reports);
}

double CRatioCollector::NanosPerIteration(const std::string &name) const
{
    const auto found = m_nanos.find(name);
    return found == m_nanos.end() ? -1.0 : found->second;
}
