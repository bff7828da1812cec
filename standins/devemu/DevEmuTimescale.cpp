/*
 * Turns nominal waits into real ones by multiplying them with one factor, taken from an override
 * or else from the environment.
 */
#include "DevEmuTimescale.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<double> g_override{0.0};

double FactorFromEnvironment() {
    const char* text = std::getenv("DEVEMU_TIMESCALE");
    if (!text || !*text) return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // "0.01" is accepted; text with trailing characters, zero, negative values and 1e6 or more
    // give 1.0.
    return (end && *end == '\0' && value > 0.0 && value < 1e6) ? value : 1.0;
}

}  // namespace

double CDevEmuTimescale::Factor() {
    const double fixed = g_override.load();
    if (fixed > 0.0) return fixed;
    // Read once, at the first call without an override, so later changes of the variable have no
    // effect.
    static const double fromEnvironment = FactorFromEnvironment();
    return fromEnvironment;
}

void CDevEmuTimescale::SetFactor(double factor) { g_override.store(factor > 0.0 ? factor : 0.0); }

std::chrono::microseconds CDevEmuTimescale::Scaled(int64_t ms) {
    return ScaledMicros(static_cast<double>(ms) * 1000.0);
}

std::chrono::microseconds CDevEmuTimescale::ScaledMicros(double micros) {
    const double scaled = micros * Factor();
    return std::chrono::microseconds(scaled < 0 ? 0 : static_cast<int64_t>(scaled));
}

int64_t CDevEmuTimescale::SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
