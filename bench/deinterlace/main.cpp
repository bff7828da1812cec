// bench_tessaline: time per output frame of Tessaline, yadif and bwdif on
// the same frames, and of a plain copy of the bytes Tessaline must move, then
// the ratios between them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchClip.h"
#include "FfmpegDeinterlacer.h"
#include "RatioCollector.h"
#include "TessalineDeinterlacer.h"

namespace {

const PictureSize kSizes[] = {{"576p", 720, 576}, {"1080p", 1920, 1080}, {"2160p", 3840, 2160}};
const ContentKind kKinds[] = {ContentKind::Static, ContentKind::Mixed, ContentKind::Moving};

// Bytes one Tessaline frame (a mode 1 and a mode 2 call) reads and writes per
// output pixel: both fields in and into the ring (2), the four ring slots read
// (2), the motion counters read and written (1), the luma out (1), and the
// chroma in, stored, read back and written doubled (1.25).
constexpr double kTessalineBytesPerPixel = 7.25;

void SetPixelCounters(benchmark::State &state, const PictureSize &size)
{
    const double pixels = static_cast<double>(size.width) * size.height;
    // The inverted rate of output pixels: time per output pixel, shown in ns.
    state.counters["time_per_px"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BenchTessaline(benchmark::State &state, PictureSize size, ContentKind kind)
{
    std::string error;
    const InterlacedClip *clip = CBenchClip::Get(size, kind, error);
    AvFramePtr output = AllocateYuv420Frame(size.width, size.height);
    CTessalineDeinterlacer deinterlacer;
    if (!clip || !output || deinterlacer.Open(clip->fields[0].get(), output.get()) != 0) {
        state.SkipWithError(clip ? "cannot open Tessaline" : error.c_str());
        return;
    }
    // One pass first, so that the motion counters are as they stay on this content.
    const size_t frames = clip->interlaced.size();
    for (size_t k = 0; k < frames; ++k)
        deinterlacer.Frame(clip->fields[2 * k].get(), clip->fields[2 * k + 1].get(), output.get());
    size_t k = 0;
    for (auto _ : state) {
        if (deinterlacer.Frame(clip->fields[2 * k].get(), clip->fields[2 * k + 1].get(), output.get()) != 0) {
            state.SkipWithError("HI_Deinterlace failed");
            break;
        }
        benchmark::DoNotOptimize(output->data[0]);
        benchmark::ClobberMemory();
        k = (k + 1) % frames;
    }
    SetPixelCounters(state, size);
}

void BenchFfmpeg(benchmark::State &state, FfmpegFilter filter, PictureSize size, ContentKind kind)
{
    std::string error;
    const InterlacedClip *clip = CBenchClip::Get(size, kind, error);
    CFfmpegDeinterlacer deinterlacer;
    if (!clip || deinterlacer.Open(filter, size.width, size.height) < 0) {
        state.SkipWithError(clip ? "cannot open the filter" : error.c_str());
        return;
    }
    const size_t frames = clip->interlaced.size();
    int64_t pts = 0;
    // Push the next frame and take the one the filter lets out: after the
    // first push it always holds one back to look ahead.
    auto step = [&](size_t k, AvFramePtr &out) {
        AVFrame *in = clip->interlaced[k].get();
        in->pts = pts++;
        const int rc = deinterlacer.Push(in);
        return rc < 0 ? rc : deinterlacer.Pull(out);
    };
    AvFramePtr out;
    step(0, out);
    for (size_t k = 1; k < frames; ++k)
        if (step(k, out) < 0) {
            state.SkipWithError("the filter gave no frame");
            return;
        }
    size_t k = 0;
    for (auto _ : state) {
        if (step(k, out) < 0) {
            state.SkipWithError("the filter gave no frame");
            break;
        }
        benchmark::DoNotOptimize(out->data[0]);
        out.reset();
        k = (k + 1) % frames;
    }
    SetPixelCounters(state, size);
}

size_t PlaneBytes(const AVFrame *frame, int plane)
{
    const int lines = plane == 0 ? frame->height : frame->height / 2;
    return static_cast<size_t>(frame->linesize[plane]) * static_cast<size_t>(lines);
}

// The floor: memcpy moving the bytes one Tessaline frame moves, from the same
// places. The fields come from the clip's frames in turn, as the deinterlacers
// read them, into fixed buffers (as into the ring and the stored chroma); the
// rest of the traffic (ring slots read, counters, frame out) is one copy
// between two fixed buffers that stay as warm as the context's would.
void BenchMemcpy(benchmark::State &state, PictureSize size)
{
    std::string error;
    const InterlacedClip *clip = CBenchClip::Get(size, ContentKind::Moving, error);
    if (!clip) {
        state.SkipWithError(error.c_str());
        return;
    }
    const AVFrame *sample = clip->fields[0].get();
    const double pixels = static_cast<double>(size.width) * size.height;
    const size_t fieldBytes = PlaneBytes(sample, 0) + PlaneBytes(sample, 1) + PlaneBytes(sample, 2);
    const size_t fieldsMoved = 2 * (fieldBytes + PlaneBytes(sample, 0)); // first field whole, second field's luma
    const double restMoved = std::max(0.0, kTessalineBytesPerPixel * pixels - static_cast<double>(fieldsMoved));
    const size_t restBytes = static_cast<size_t>(restMoved / 2);
    std::vector<uint8_t> stored(fieldBytes + PlaneBytes(sample, 0)), workFrom(restBytes, 16), workTo(restBytes);

    const size_t frames = clip->interlaced.size();
    size_t k = 0;
    for (auto _ : state) {
        uint8_t *to = stored.data();
        const AVFrame *first = clip->fields[2 * k].get();
        for (int plane = 0; plane < 3; ++plane) {
            std::memcpy(to, first->data[plane], PlaneBytes(first, plane));
            to += PlaneBytes(first, plane);
        }
        std::memcpy(to, clip->fields[2 * k + 1]->data[0], PlaneBytes(first, 0));
        std::memcpy(workTo.data(), workFrom.data(), restBytes);
        benchmark::DoNotOptimize(stored.data());
        benchmark::DoNotOptimize(workTo.data());
        benchmark::ClobberMemory();
        k = (k + 1) % frames;
    }
    SetPixelCounters(state, size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fieldsMoved + 2 * restBytes));
}

std::string Name(const char *method, const PictureSize &size, const char *content)
{
    std::string name = std::string("BM_") + method + "/" + size.label;
    return content ? name + "/" + content : name;
}

void RegisterAll()
{
    for (const PictureSize &size : kSizes) {
        for (ContentKind kind : kKinds) {
            const char *content = CTestClip::Name(kind);
            benchmark::RegisterBenchmark(Name("Tessaline", size, content).c_str(), BenchTessaline, size, kind)
                ->UseRealTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(Name("Yadif", size, content).c_str(), BenchFfmpeg, FfmpegFilter::Yadif, size, kind)
                ->UseRealTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(Name("Bwdif", size, content).c_str(), BenchFfmpeg, FfmpegFilter::Bwdif, size, kind)
                ->UseRealTime()->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(Name("Memcpy", size, nullptr).c_str(), BenchMemcpy, size)
            ->UseRealTime()->Unit(benchmark::kMillisecond);
    }
}

// Prints "ratio a/b label: r x" and returns r, or a negative value when a row is missing.
double PrintRatio(const CRatioCollector &results, const char *what, const std::string &label,
                  const std::string &numerator, const std::string &denominator)
{
    const double top = results.NanosPerIteration(numerator);
    const double bottom = results.NanosPerIteration(denominator);
    if (top <= 0 || bottom <= 0)
        return -1.0;
    const double ratio = top / bottom;
    std::printf("ratio %s %s: %.2fx\n", what, label.c_str(), ratio);
    return ratio;
}

void PrintRatios(const CRatioCollector &results)
{
    std::printf("\n");
    double slowestYadifAt1080 = 0, worstFloorAt1080 = 0;
    double fastestYadifAt1080 = 1e9, bestFloorAt1080 = 1e9;
    for (const PictureSize &size : kSizes) {
        for (ContentKind kind : kKinds) {
            const char *content = CTestClip::Name(kind);
            const std::string label = std::string(size.label) + " " + content;
            const std::string tessaline = Name("Tessaline", size, content);
            const double yadif = PrintRatio(results, "yadif/tessaline", label, Name("Yadif", size, content), tessaline);
            PrintRatio(results, "bwdif/tessaline", label, Name("Bwdif", size, content), tessaline);
            const double floor =
                PrintRatio(results, "tessaline/memcpy-floor", label, tessaline, Name("Memcpy", size, nullptr));
            if (std::strcmp(size.label, "1080p") != 0)
                continue;
            if (yadif > 0) {
                fastestYadifAt1080 = std::min(fastestYadifAt1080, yadif);
                slowestYadifAt1080 = std::max(slowestYadifAt1080, yadif);
            }
            if (floor > 0) {
                worstFloorAt1080 = std::max(worstFloorAt1080, floor);
                bestFloorAt1080 = std::min(bestFloorAt1080, floor);
            }
        }
    }
    if (slowestYadifAt1080 > 0)
        std::printf("target 1080p: tessaline at least 2x faster than yadif on every content: %s (%.2fx to %.2fx)\n",
                    fastestYadifAt1080 >= 2.0 ? "met" : "MISSED", fastestYadifAt1080, slowestYadifAt1080);
    if (worstFloorAt1080 > 0)
        std::printf("target 1080p: tessaline within 2x of the memcpy floor on every content: %s (%.2fx to %.2fx)\n",
                    worstFloorAt1080 <= 2.0 ? "met" : "MISSED", bestFloorAt1080, worstFloorAt1080);
}

} // namespace

int main(int argc, char **argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colour only for a terminal, so that a saved log stays plain text.
    CRatioCollector results(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();
    PrintRatios(results);
    return 0;
}
