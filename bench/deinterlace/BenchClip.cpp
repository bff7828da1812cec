/*
 * Renders a progressive test clip, interlaces it and keeps the result in a single static slot
 * under a size/content key. A returned pointer is good only until Get is called with another key,
 * which overwrites the slot.
 */
#include "BenchClip.h"

#include <vector>

namespace {

struct CachedClip {
    std::string key;
    InterlacedClip clip;
};

CachedClip &Cache()
{
    static CachedClip cache;
    return cache;
}

} // namespace

std::string CBenchClip::Key(const PictureSize &size, ContentKind kind)
{
    return std::string(size.label) + "/" + CTestClip::Name(kind);
}

const InterlacedClip *CBenchClip::Get(const PictureSize &size, ContentKind kind, std::string &error)
{
    CachedClip &cache = Cache();
    const std::string key = Key(size, kind);
    if (cache.key == key)
        return &cache.clip;
    // Cleared before the slot is overwritten, so that a failed render leaves no matching key and
    // the next call tries again.
    cache.key.clear();
    cache.clip = InterlacedClip();
    std::vector<AvFramePtr> progressive;
    int rc = CTestClip::Render(kind, size.width, size.height, 2 * kFrames, progressive);
    if (rc >= 0)
        rc = CFieldInterlacer::Interlace(progressive, cache.clip);
    if (rc < 0 || cache.clip.interlaced.size() != static_cast<size_t>(kFrames)) {
        error = "cannot make the " + key + " clip";
        cache.clip = InterlacedClip();
        return nullptr;
    }
    cache.key = key;
    return &cache.clip;
}
