// bench_playercore: pictures per second per core of the player core's decode
// and RGB32 conversion (one thread per stream, as ports run) and of
// `ffmpeg -threads 1 -f null` on the same streams, one process per stream,
// all streams at once; then the ratio of the two. The cell sets show main
// streams in 352x288 grid cells and count the painting too: "old" converts
// at full size and has the painter scale the picture down, as the player did
// before; the others convert straight to the cell, as a port now does for a
// small widget, and the painter only copies.
#include "FrameConverter.h"
#include "StreamGenerator.h"
#include "VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <QPainter>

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

struct SSize {
    int width, height;
    bool operator<(const SSize& o) const { return width != o.width ? width < o.width : height < o.height; }
};

constexpr SSize kSub{352, 288};
constexpr SSize kFullHd{1920, 1080};
constexpr SSize kD1{704, 576};
constexpr SSize kWhole{0, 0};   // converted at the picture's own size

// What happens to each converted picture.
enum class EPaint {
    None,      // nothing: the decode thread's work only
    Scaled,    // painted into the cell, scaled by the painter
    Copied,    // painted into a cell of its own size
};

struct SStreamSet {
    const char* name;
    int subStreams;    // 352x288
    int mainStreams;   // of mainSize
    SSize mainSize;
    SSize convertTo;   // what each picture is converted to
    EPaint paint;
};

const SStreamSet kSets[] = {{"16sub", 16, 0, kFullHd, kWhole, EPaint::None},
                            {"4main", 0, 4, kFullHd, kWhole, EPaint::None},
                            {"16sub+4main", 16, 4, kFullHd, kWhole, EPaint::None},
                            {"4main@cell old", 0, 4, kFullHd, kWhole, EPaint::Scaled},
                            {"4main@cell", 0, 4, kFullHd, kSub, EPaint::Copied},
                            {"4d1@cell old", 0, 4, kD1, kWhole, EPaint::Scaled},
                            {"4d1@cell", 0, 4, kD1, kSub, EPaint::Copied}};

struct SEncoded {
    std::vector<SAccessUnit> units;
    std::string file;        // the same units as a raw file for ffmpeg
    std::string startFile;   // its first picture only: ffmpeg's start-up cost
};

// The encoded loop repeated, so that each run is long beside ffmpeg's start-up.
std::map<SSize, SEncoded> gStreams;   // by picture size

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::exit(1);
    std::fclose(f);
}

const SEncoded& Stream(SSize size) {
    auto& cache = gStreams;
    auto it = cache.find(size);
    if (it != cache.end()) return it->second;
    const bool main = size.width > kSub.width;
    SStreamSettings s;
    s.width = size.width;
    s.height = size.height;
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
    encoded.file = "/tmp/bench_playercore_" + std::to_string(getpid()) + "_" + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + ".h264";
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(encoded.units);
    WriteFile(encoded.file, bytes);
    encoded.startFile = encoded.file + ".first";
    WriteFile(encoded.startFile, loop.front().bytes);
    return cache.emplace(size, std::move(encoded)).first->second;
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

const SEncoded& StreamOf(const SStreamSet& set, int i) { return Stream(i < set.subStreams ? kSub : set.mainSize); }

// As the render bridge paints: the whole picture into the cell, smoothly.
void Paint(const QImage& image, QImage& cell) {
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(cell.rect(), image);
}

size_t DecodeAndConvert(const std::vector<SAccessUnit>& units, SSize convertTo, EPaint paint) {
    CVideoDecoder decoder;
    CFrameConverter converter;
    if (!decoder.Open(EVideoCodec::H264)) return 0;
    size_t pictures = 0;
    const SColour neutral;
    const SDisplayRegion whole;
    QImage cell(kSub.width, kSub.height, QImage::Format_RGB32);
    for (const auto& unit : units)
        decoder.Decode(unit.bytes.data(), unit.bytes.size(), [&](const AVFrame* frame) {
            const QImage image =
                converter.ToRgb32(frame, neutral, whole, QSize(convertTo.width, convertTo.height));
            if (paint != EPaint::None) Paint(image, cell);
            benchmark::DoNotOptimize(image.constBits());
            benchmark::DoNotOptimize(cell.constBits());
            ++pictures;
        });
    return pictures;
}

void BenchPlayerCore(benchmark::State& state, SStreamSet set) {
    for (int i = 0; i < set.subStreams + set.mainStreams; ++i) StreamOf(set, i);
    double pictures = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        std::vector<size_t> counts(size_t(set.subStreams + set.mainStreams));
        std::vector<std::thread> threads;
        for (int i = 0; i < set.subStreams + set.mainStreams; ++i)
            threads.emplace_back([&, i] {
                const bool sub = i < set.subStreams;
                counts[size_t(i)] = DecodeAndConvert(StreamOf(set, i).units, sub ? kWhole : set.convertTo,
                                                     sub ? EPaint::None : set.paint);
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
        const SEncoded& s = StreamOf(set, i);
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
            pictures += double(StreamOf(set, i).units.size());
    }
    state.counters["pictures_per_core_s"] = pictures / cpu;
    state.counters["decode_only_per_core_s"] = pictures / (cpu - startCpu);
    gFfmpeg[set.name] = pictures / cpu;
    gFfmpegDecodeOnly[set.name] = pictures / (cpu - startCpu);
}

// A benchmark name without blanks, so that filters can name it.
std::string BenchName(const SStreamSet& set) {
    std::string name = set.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);
    for (const SStreamSet& set : kSets) {
        benchmark::RegisterBenchmark((std::string("PlayerCore/") + BenchName(set)).c_str(), BenchPlayerCore, set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Ffmpeg/") + BenchName(set)).c_str(), BenchFfmpeg, set)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\npictures per second per core: player core (decode + RGB32) against ffmpeg -threads 1 -f null\n"
                "(whole runs, and with each process's start-up, measured on a one-picture file, taken off;\n"
                " main streams 1920x1080, d1 704x576; @cell: shown in a 352x288 cell, painting counted,\n"
                " old: converted at full size and scaled by the painter, else converted to the cell)\n");
    for (const SStreamSet& set : kSets) {
        if (!gOurs.count(set.name) || !gFfmpeg.count(set.name)) continue;
        std::printf("  %-15s %8.1f / %8.1f = %5.2f   decode only: %8.1f / %8.1f = %5.2f\n", set.name,
                    gOurs[set.name], gFfmpeg[set.name], gOurs[set.name] / gFfmpeg[set.name], gOurs[set.name],
                    gFfmpegDecodeOnly[set.name], gOurs[set.name] / gFfmpegDecodeOnly[set.name]);
    }
    for (const auto& stream : gStreams) {
        std::remove(stream.second.file.c_str());
        std::remove(stream.second.startFile.c_str());
    }
    return 0;
}
