/*
 * Receives the frames of a live session through the data callback, sorts them into video, audio
 * and unreadable, and lets tests wait for a number of them. The callback and the tests may run on
 * different threads, so the lists and counters are touched only under lock_, and the getters
 * return copies. The functions at the end cut Annex-B data into NAL units and tell parameter sets
 * from the rest.
 */
#include "gst_frames.h"

#include <chrono>

// The user value must be what user() returned, and the collector has to outlive the session that
// calls this. The payload is copied, so the buffer is not needed after the return.
int QUILLON_CALL FrameCollector::deliver(int32_t play_handle, ONVIF_SDK_FrameInfo *info,
                                         unsigned char *buffer, int32_t length, intptr_t user)
{
    FrameCollector *self = reinterpret_cast<FrameCollector *>(user);
    ReceivedFrame frame;
    frame.info_type = info ? info->type : 0;
    frame.length = length;
    // The sign is tested before the cast, as a negative length would turn into a huge size_t.
    const bool readable = length > 0 &&
        frame_read_header(buffer, static_cast<size_t>(length), &frame.header) == 0;
    if (readable)
        frame.payload.assign(buffer + frame.header.header_len, buffer + length);
    // Parsing and copying are done by now, so the lock is held just for the bookkeeping.
    std::lock_guard<std::mutex> hold(self->lock_);
    self->handle_ = play_handle;
    if (!readable)
        ++self->unreadable_;
    else if (frame.header.kind == FRAME_KIND_AUDIO)
        self->audio_.push_back(std::move(frame));
    else
        self->video_.push_back(std::move(frame));
    self->arrived_.notify_all();
    return 0;
}

bool FrameCollector::wait_for(size_t video, size_t audio, int guard_ms)
{
    std::unique_lock<std::mutex> hold(lock_);
    // The condition is checked under the lock before sleeping and again on each wake-up, so frames
    // that came before the call count too. On timeout the result is the condition's last value.
    return arrived_.wait_for(hold, std::chrono::milliseconds(guard_ms), [&] {
        return video_.size() >= video && audio_.size() >= audio;
    });
}

std::vector<ReceivedFrame> FrameCollector::video() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return video_;
}

std::vector<ReceivedFrame> FrameCollector::audio() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return audio_;
}

size_t FrameCollector::unreadable() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return unreadable_;
}

int32_t FrameCollector::handle() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return handle_;
}

std::vector<std::vector<uint8_t>> split_nal_units(const uint8_t *data, size_t len)
{
    std::vector<std::vector<uint8_t>> units;
    // SIZE_MAX means that no start code was seen yet; bytes in front of the first one belong to no
    // unit and are left out.
    size_t begin = SIZE_MAX;
    size_t i = 0;
    while (i + 3 <= len) {
        // A four-byte start code is found at its second zero. In 00 00 00 01 67 00 00 00 01 68 the
        // matches are at 1 and 6; the first unit runs from 4 to 6, loses the zero at 5 and ends up
        // as 67.
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            if (begin != SIZE_MAX) {
                size_t end = i;
                // Zero bytes in front of a start code or the end belong to
                // the byte stream, not to the unit (whose last byte is never
                // zero).
                while (end > begin && data[end - 1] == 0)
                    --end;
                units.emplace_back(data + begin, data + end);
            }
            i += 3;
            begin = i;
            continue;
        }
        ++i;
    }
    if (begin != SIZE_MAX) {
        size_t end = len;
        while (end > begin && data[end - 1] == 0)
            --end;
        units.emplace_back(data + begin, data + end);
    }
    return units;
}

// H.265 keeps the type in six bits above the lowest one, H.264 in the low five: 0x40 gives 32,
// 0x67 gives 7. An empty unit, as two adjacent start codes produce, gives -1.
int nal_type(const std::vector<uint8_t> &unit, bool h265)
{
    if (unit.empty())
        return -1;
    return h265 ? (unit[0] >> 1) & 0x3f : unit[0] & 0x1f;
}

bool is_parameter_set(const std::vector<uint8_t> &unit, bool h265)
{
    const int type = nal_type(unit, h265);
    return h265 ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
}
