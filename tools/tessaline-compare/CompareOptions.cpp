/*
 * Turns the command line into a picture size, a frame count and a warm-up, stopping at the first
 * argument it cannot use. Values are checked for form as they are read, but the size limits and
 * the relation of frames to warm-up only after the loop, so the options may come in any order.
 */
#include "CompareOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

bool ParseInt(const char *text, int &value)
{
    char *end = nullptr;
    // An empty text leaves end at text, and "12a" leaves it at the "a"; both are refused. An
    // overflowing number comes back as LONG_MAX or LONG_MIN and fails the range test.
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 100000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseSize(const char *text, int &width, int &height)
{
    const char *x = std::strchr(text, 'x');
    if (!x)
        return false;
    // Splits at the first "x": "720x576" gives 720 and 576, while "720x576x2" fails on the second
    // "x".
    const std::string left(text, x);
    return ParseInt(left.c_str(), width) && ParseInt(x + 1, height);
}

// Tessaline works on whole groups of 8 luma and 8 chroma bytes and needs at
// least 128 columns and 4 field lines; the clips need a field of two chroma
// lines per pair and room inside their black surround.
bool CheckSize(int width, int height, std::string &error)
{
    // 720x576 passes as 45 times 16 and 144 times 4; 720x578 fails, as its 289 chroma lines cannot
    // be split evenly between two fields.
    if (width < 128 || width % 16 != 0 || height < 32 || height % 4 != 0) {
        error = "size must be at least 128x32, width a multiple of 16, height a multiple of 4";
        return false;
    }
    return true;
}

} // namespace

const char *CCompareOptions::Usage()
{
    return "usage: tessaline-compare [--size WxH] [--frames N] [--warmup N]\n"
           "  --size WxH   picture size (default 720x576)\n"
           "  --frames N   interlaced frames per content, warm-up included (default 40)\n"
           "  --warmup N   first frames left out of the measure (default 4)\n";
}

bool CCompareOptions::Parse(int argc, char **argv, CompareOptions &options, std::string &error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Returns before the final checks, so the other options may be out of range when help
            // is set.
            options.help = true;
            return true;
        }
        const bool takesValue = arg == "--size" || arg == "--frames" || arg == "--warmup";
        if (!takesValue) {
            error = "unknown argument: " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const char *value = argv[++i];
        const bool ok = arg == "--size"     ? ParseSize(value, options.width, options.height)
                        : arg == "--frames" ? ParseInt(value, options.frames)
                                            : ParseInt(value, options.warmup);
        if (!ok) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    if (!CheckSize(options.width, options.height, error))
        return false;
    if (options.frames <= options.warmup) {
        error = "--frames must be larger than --warmup";
        return false;
    }
    return true;
}
