// Runs every deinterlacer on one kind of generated content and measures each
// against the progressive frames: output frame k against progressive frame 2k,
// the instant of the field whose lines every method keeps.
#pragma once

#include <string>
#include <vector>

#include "CompareOptions.h"
#include "FfmpegDeinterlacer.h"
#include "FieldInterlacer.h"
#include "TestClip.h"

struct MethodResult {
    std::string method;
    double psnr[3] = {}; // Y, U, V in dB
};

class CContentComparison {
public:
    CContentComparison(ContentKind kind, const CompareOptions &options);

    // Returns 0, or a negative code (AVERROR or Tessaline's) with a message in error.
    int Run(std::vector<MethodResult> &results, std::string &error);

private:
    int RunTessaline(MethodResult &result, std::string &error) const;
    int RunFfmpeg(FfmpegFilter filter, MethodResult &result, std::string &error) const;
    int RunLineDoubling(MethodResult &result, std::string &error) const;
    bool Measured(size_t frame) const { return frame >= static_cast<size_t>(m_options.warmup); }

    ContentKind m_kind;
    CompareOptions m_options;
    std::vector<AvFramePtr> m_progressive; // the truth, twice the interlaced frame rate
    InterlacedClip m_clip;                 // fields and woven frames cut from it
};
