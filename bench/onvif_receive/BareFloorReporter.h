/* The benchmark's own display, with one line more under the median and the
 * smallest of the one-session windows: our receive thread's CPU per frame
 * against the bare loopback reader's over the same windows, i.e. how far our
 * path lies above what the kernel alone charges on this machine. */
#pragma once

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

class CBareFloorReporter : public benchmark::BenchmarkReporter {
public:
    /* Wraps the display the flags chose; that one does all the printing. */
    explicit CBareFloorReporter(benchmark::BenchmarkReporter *display);

    /* One window of the benchmark named function/args, CPU per frame in
     * microseconds; a figure below 0 was not measured. */
    static void add_window(const std::string &function, const std::string &args, double ours_us,
                           double bare_us, double ffmpeg_us);

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Window {
        std::string function;
        std::string args;
        double ours_us;
        double bare_us;
        double ffmpeg_us;
    };
    static std::mutex &windows_lock();
    static std::vector<Window> &windows();
    void print_floor(const Run &aggregate, const std::vector<Window> &of_run);

    benchmark::BenchmarkReporter *display_;
};
