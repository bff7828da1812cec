/*
 * Passes a benchmark's report on to another display and adds a line that sets our CPU per frame
 * against the bare reader's. The figures come from windows recorded beforehand through add_window
 * into one process-wide list guarded by a mutex. They are matched to an aggregate by function name
 * and argument string, so both must be spelled as the library spells them in run_name. Once a
 * batch with aggregates is shown, the windows of its benchmarks are removed.
 */
#include "BareFloorReporter.h"

#include <stdio.h>

#include <algorithm>
#include <ostream>

namespace {

/* As the benchmark library takes its median: the middle one, or the mean of
 * the middle two. */
double median_of(std::vector<double> v)
{
    if (v.empty())
        return -1;
    const size_t half = v.size() / 2;
    // Nothing before position half is greater than v[half] afterwards, so the lower middle value
    // is the largest of the front part. For 4, 1, 3, 2 the upper is 3, the lower 2 and the median
    // 2.5.
    std::nth_element(v.begin(), v.begin() + static_cast<long>(half), v.end());
    const double upper = v[half];
    if (v.size() % 2 != 0)
        return upper;
    return (upper + *std::max_element(v.begin(), v.begin() + static_cast<long>(half))) / 2;
}

double smallest_of(const std::vector<double> &v)
{
    return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}

} // namespace

CBareFloorReporter::CBareFloorReporter(benchmark::BenchmarkReporter *display) : display_(display)
{
}

std::mutex &CBareFloorReporter::windows_lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<CBareFloorReporter::Window> &CBareFloorReporter::windows()
{
    // Built on first use; callers hold windows_lock() while they touch the list.
    static std::vector<Window> all;
    return all;
}

void CBareFloorReporter::add_window(const std::string &function, const std::string &args,
                                    double ours_us, double bare_us, double ffmpeg_us)
{
    std::lock_guard<std::mutex> guard(windows_lock());
    windows().push_back(Window{function, args, ours_us, bare_us, ffmpeg_us});
}

bool CBareFloorReporter::ReportContext(const Context &context)
{
    // The display gets our streams before it prints, so that its table and our lines end up in the
    // same place.
    display_->SetOutputStream(&GetOutputStream());
    display_->SetErrorStream(&GetErrorStream());
    return display_->ReportContext(context);
}

void CBareFloorReporter::ReportRuns(const std::vector<Run> &runs)
{
    display_->ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.run_type != Run::RT_Aggregate ||
            (run.aggregate_name != "median" && run.aggregate_name != "min"))
            continue;
        // Copied under the lock, so that the printing runs without it.
        std::vector<Window> of_run;
        {
            std::lock_guard<std::mutex> guard(windows_lock());
            for (const Window &w : windows())
                if (w.function == run.run_name.function_name && w.args == run.run_name.args &&
                    w.bare_us >= 0)
                    of_run.push_back(w);
        }
        if (!of_run.empty())
            print_floor(run, of_run);
    }
    // The windows are spent once their aggregates are shown: a later run of
    // the same benchmark starts afresh.
    for (const Run &run : runs) {
        // A second pass, because the median and the min of one benchmark need the same windows;
        // removing them in the first loop would leave the later one with none.
        if (run.run_type != Run::RT_Aggregate)
            continue;
        std::lock_guard<std::mutex> guard(windows_lock());
        auto &all = windows();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&run](const Window &w) {
                                     return w.function == run.run_name.function_name &&
                                            w.args == run.run_name.args;
                                 }),
                  all.end());
    }
}

void CBareFloorReporter::print_floor(const Run &aggregate, const std::vector<Window> &of_run)
{
    std::vector<double> ours, bare, ffmpeg;
    for (const Window &w : of_run) {
        ours.push_back(w.ours_us);
        bare.push_back(w.bare_us);
        // Windows without an ffmpeg figure still count for the other two; if none has one, the
        // ratio is printed as 0.
        if (w.ffmpeg_us > 0)
            ffmpeg.push_back(w.ffmpeg_us);
    }
    const bool is_median = aggregate.aggregate_name == "median";
    // Each series is reduced on its own, so the ratio is one of medians: ours 30, 50, 40 over bare
    // 10, 20, 40 gives 40 / 20 = 2.00.
    const double our_figure = is_median ? median_of(ours) : smallest_of(ours);
    const double bare_figure = is_median ? median_of(bare) : smallest_of(bare);
    const double ffmpeg_figure = is_median ? median_of(ffmpeg) : smallest_of(ffmpeg);
    auto &out = GetOutputStream();
    char line[512];
    snprintf(line, sizeof line,
             "%s %s of %zu windows: bare loopback reader %.1f us CPU per frame, ratio to ffmpeg "
             "%.3f; ours %.1f us, ratio to the bare reader %.2f (%.1f us above it)\n",
             aggregate.benchmark_name().c_str(), is_median ? "median" : "smallest", of_run.size(),
             bare_figure, ffmpeg_figure > 0 ? bare_figure / ffmpeg_figure : 0.0, our_figure,
             bare_figure > 0 ? our_figure / bare_figure : 0.0, our_figure - bare_figure);
    out << line;
    out.flush();
}

void CBareFloorReporter::Finalize()
{
    display_->Finalize();
}
