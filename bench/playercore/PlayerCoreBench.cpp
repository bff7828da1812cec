// bench_playercore: pictures per second per core of the player core's decode
// and RGB32 conversion (one thread per stream, as ports run) and of
// `ffmpeg -threads 1 -f null` on the same streams, one process per stream,
// all streams at once; then the ratio of the two.
#include "FrameConverter.h"
#include "StreamGenerator.h"
#include "VideoDecoder.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/log.h>
}

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct SStreamSet {
    const char* name;
    int subStreams;    // 352x288
    int mainStreams;   // 1920x1080
};

const SStreamSet kSets[] = {{"16sub", 16, 0}, {"4main", 0, 4}, {"16sub+4main", 16, 4}};

struct SEncoded {
    std::vector<SAccessUnit> units;
    std::string file;        // the same units as a raw file for ffmpeg
    std::string startFile;   // its first picture only: ffmpeg's start-up cost
};

// The encoded loop repeated, so that each run is long beside ffmpeg's start-up.
std::map<bool, SEncoded> gStreams;   // by main/sub

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::exit(1);
    std::fclose(f);
}

const SEncoded& Stream(bool main) {
    auto& cache = gStreams;
    auto it = cache.find(main);
    if (it != cache.end()) return it->second;
    SStreamSettings s;
    s.width = main ? 1920 : 352;
    s.height = main ? 1080 : 288;
    s.fps = 25;
    s.gop = 25;
    s.frameCount = main ? 50 : 100;
    SEncoded encoded;
    std::vector<SAccessUnit> loop;
    std::string error;
    if (!CStreamGenerator::Encode(s, loop, &error)) {
        std::fprintf(stderr, "bench_playercore: %s\n", error.c_str());
        std::exit(1);
    }
    const int repeats = main ? 4 : 5;
    for (int r = 0; r < repeats; ++r) encoded.units.insert(encoded.units.end(), loop.begin(), loop.end());
    encoded.file = "/tmp/bench_playercore_" + std::to_string(getpid()) + (main ? "_main.h264" : "_sub.h264");
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(encoded.units);
    WriteFile(encoded.file, bytes);
    encoded.startFile = encoded.file + ".first";
    WriteFile(encoded.startFile, loop.front().bytes);
    return cache.emplace(main, std::move(encoded)).first->second;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double ChildrenCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return secs(ru.ru_utime) + secs(ru.ru_stime);
}

std::map<std::string, double> gOurs;     // pictures per CPU second, by set
std::map<std::string, double> gFfmpeg;
std::map<std::string, double> gFfmpegDecodeOnly;   // start-up of each process taken off

size_t DecodeAndConvert(const std::vector<SAccessUnit>& units) {
    CVideoDecoder decoder;
    CFrameConverter converter;
    if (!decoder.Open(EVideoCodec::H264)) return 0;
    size_t pictures = 0;
    const SColour neutral;
    const SDisplayRegion whole;
    for (const auto& unit : units)
        decoder.Decode(unit.bytes.data(), unit.bytes.size(), [&](const AVFrame* frame) {
            const QImage image = converter.ToRgb32(frame, neutral, whole);
            benchmark::DoNotOptimize(image.constBits());
            ++pictures;
        });
    return pictures;
}

void BenchPlayerCore(benchmark::State& state, SStreamSet set) {
    const SEncoded& sub = Stream(false);
    const SEncoded& main = Stream(true);
    double pictures = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        std::vector<size_t> counts(size_t(set.subStreams + set.mainStreams));
        std::vector<std::thread> threads;
        for (int i = 0; i < set.subStreams + set.mainStreams; ++i)
            threads.emplace_back([&, i] {
                counts[size_t(i)] = DecodeAndConvert(i < set.subStreams ? sub.units : main.units);
            });
        for (auto& t : threads) t.join();
        cpu += ProcessCpuSeconds() - cpuStart;
        for (size_t c : counts) pictures += double(c);
    }
    state.counters["pictures_per_core_s"] = pictures / cpu;
    gOurs[set.name] = pictures / cpu;
}

// Runs one ffmpeg per stream at once; the CPU seconds they used, or -1.
double RunFfmpeg(const SStreamSet& set, bool startOnly) {
    const double cpuStart = ChildrenCpuSeconds();
    std::vector<pid_t> children;
    bool ok = true;
    for (int i = 0; i < set.subStreams + set.mainStreams; ++i) {
        const SEncoded& s = Stream(i >= set.subStreams);
        const std::string& file = startOnly ? s.startFile : s.file;
        const char* argv[] = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-threads", "1",
                              "-f", "h264", "-i", file.c_str(), "-f", "null", "-", nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            ok = false;
            break;
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok ? ChildrenCpuSeconds() - cpuStart : -1;
}

void BenchFfmpeg(benchmark::State& state, SStreamSet set) {
    double pictures = 0, cpu = 0, startCpu = 0;
    for (auto _ : state) {
        const double run = RunFfmpeg(set, false);
        state.PauseTiming();
        const double start = RunFfmpeg(set, true);
        state.ResumeTiming();
        if (run < 0 || start < 0) {
            state.SkipWithError("ffmpeg failed or is missing");
            return;
        }
        cpu += run;
        startCpu += start;
        for (int i = 0; i < set.subStreams + set.mainStreams; ++i)
            pictures += double(Stream(i >= set.subStreams).units.size());
    }
    state.counters["pictures_per_core_s"] = pictures / cpu;
    state.counters["decode_only_per_core_s"] = pictures / (cpu - startCpu);
    gFfmpeg[set.name] = pictures / cpu;
    gFfmpegDecodeOnly[set.name] = pictures / (cpu - startCpu);
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);
    for (const SStreamSet& set : kSets) {
        benchmark::RegisterBenchmark((std::string("PlayerCore/") + set.name).c_str(), BenchPlayerCore, set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Ffmpeg/") + set.name).c_str(), BenchFfmpeg, set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\npictures per second per core: player core (decode + RGB32) against ffmpeg -threads 1 -f null\n"
                "(whole runs, and with each process's start-up, measured on a one-picture file, taken off)\n");
    for (const SStreamSet& set : kSets) {
        if (!gOurs.count(set.name) || !gFfmpeg.count(set.name)) continue;
        std::printf("  %-12s %8.1f / %8.1f = %5.2f   decode only: %8.1f / %8.1f = %5.2f\n", set.name,
                    gOurs[set.name], gFfmpeg[set.name], gOurs[set.name] / gFfmpeg[set.name], gOurs[set.name],
                    gFfmpegDecodeOnly[set.name], gOurs[set.name] / gFfmpegDecodeOnly[set.name]);
    }
    for (const auto& stream : gStreams) {
        std::remove(stream.second.file.c_str());
        std::remove(stream.second.startFile.c_str());
    }
    return 0;
}
