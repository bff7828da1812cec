// Which profiles play as main and sub stream: the camera's choice over all
// its profiles, and a recorder channel's over the profiles of its source.
#include "onvif_channels.h"

#include <string.h>

#include <vector>

#include "onvif_resolution.h"
#include "onvif_trace.h"

namespace {

const int32_t k_sub_max_width = 1280;
const int32_t k_sub_max_height = 720;

bool plays(const onvifc_profile &p, bool h265_allowed)
{
    const onvifc_encoder_summary &e = p.encoder;
    return p.has_encoder && e.has_resolution &&
           (e.encoding == ONVIFC_ENCODING_H264 || (h265_allowed && e.encoding == ONVIFC_ENCODING_H265));
}

// Wider wins; at equal width the taller; the first of equal ones stays.
bool beats(const onvifc_profile &p, const onvifc_profile_pick &best)
{
    return best.index < 0 || p.encoder.width > best.width ||
           (p.encoder.width == best.width && p.encoder.height > best.height);
}

void take(onvifc_profile_pick *pick, int32_t index, const onvifc_profile &p)
{
    pick->index = index;
    pick->width = p.encoder.width;
    pick->height = p.encoder.height;
}

// The resolution code of a size stands for its class; every size outside
// the table, together, makes one more class.
int size_class(int32_t w, int32_t h)
{
    return onvifc_size_to_code(w, h, nullptr);
}

struct NotedClass {
    int code;
    int32_t index; // first profile of that class
};

} // namespace

extern "C" {

int onvifc_profiles_parse_for_ipc(const onvifc_profile *profiles, int32_t count,
                                  int32_t max_width, int32_t max_height,
                                  onvifc_profile_pick *main, onvifc_profile_pick *sub)
{
    onvifc_trace("-------- local_max_width:[main: %d; sub: %d;] ____ local_max_height:[main: %d; "
                 "sub: %d;] --------\n",
                 max_width, k_sub_max_width, max_height, k_sub_max_height);
    *main = {-1, 0, 0};
    *sub = {-1, 0, 0};
    std::vector<NotedClass> classes;
    for (int32_t i = 0; i < count; i++) {
        const onvifc_profile &p = profiles[i];
        if (!plays(p, true)) {
            onvifc_trace("profile %d [%s] skipped: no H.264 or H.265 encoder with a resolution\n",
                         i, p.token);
            continue;
        }
        const int32_t w = p.encoder.width, h = p.encoder.height;
        if (w > k_sub_max_width && w <= max_width && h <= max_height) {
            if (beats(p, *main))
                take(main, i, p);
        } else if (w <= k_sub_max_width && h <= k_sub_max_height) {
            if (beats(p, *sub))
                take(sub, i, p);
            const int code = size_class(w, h);
            bool noted = false;
            for (const NotedClass &c : classes)
                noted = noted || c.code == code;
            if (!noted)
                classes.push_back({code, i});
        }
    }
    if (main->index >= 0)
        return 1;
    if (sub->index < 0)
        return -1;
    *main = *sub;
    if (classes.size() <= 1)
        return 1;
    // Several size classes and none above the sub limit: the widest plays as
    // main, and the sub stream takes the lightest class other than the main's,
    // which is what a sub stream is for.
    const int main_code = size_class(main->width, main->height);
    onvifc_profile_pick lightest = {-1, 0, 0};
    for (const NotedClass &c : classes) {
        const onvifc_profile &p = profiles[c.index];
        if (c.code == main_code)
            continue;
        const int64_t pixels = static_cast<int64_t>(p.encoder.width) * p.encoder.height;
        if (lightest.index < 0 || pixels < static_cast<int64_t>(lightest.width) * lightest.height)
            take(&lightest, c.index, p);
    }
    *sub = lightest.index >= 0 ? lightest : *main;
    return 1;
}

void onvifc_profiles_parse_for_source(const onvifc_profile *profiles, int32_t count,
                                      const char *source_token, int32_t *main, int32_t *sub)
{
    onvifc_profile_pick best_main = {-1, 0, 0}, best_sub = {-1, 0, 0};
    for (int32_t i = 0; i < count; i++) {
        const onvifc_profile &p = profiles[i];
        if (strcmp(p.source_token, source_token) != 0 || !plays(p, false))
            continue;
        const int32_t w = p.encoder.width, h = p.encoder.height;
        if (w > 720 && w <= 1920 && h > 576 && h <= 1088) {
            if (beats(p, best_main))
                take(&best_main, i, p);
        } else if (w <= 720 && h <= 576) {
            if (beats(p, best_sub))
                take(&best_sub, i, p);
        }
    }
    *main = best_main.index;
    *sub = best_sub.index;
}

} // extern "C"
