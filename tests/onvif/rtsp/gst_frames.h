/* What a live session hands to its data callback, kept by the tests that
 * play GStreamer's streams: the frames with their headers, and the NAL units
 * of Annex-B data. */
#pragma once

#include "frame_format.h"
#include "quillon.h"

#include <condition_variable>
#include <mutex>
#include <stddef.h>
#include <stdint.h>
#include <vector>

struct ReceivedFrame {
    int info_type = 0;              /* ONVIF_SDK_FRAME_* */
    FrameHeader header = {};
    int32_t length = 0;             /* what the callback was told */
    std::vector<uint8_t> payload;   /* behind the header */
};

/* The data callback's user side: keeps every frame, and wakes tests that
 * wait for a number of them. */
class FrameCollector {
public:
    static int QUILLON_CALL deliver(int32_t play_handle, ONVIF_SDK_FrameInfo *info,
                                    unsigned char *buffer, int32_t length, intptr_t user);
    intptr_t user() { return reinterpret_cast<intptr_t>(this); }

    /* Waits until at least video video frames and audio audio frames came;
     * false when guard_ms passes first. */
    bool wait_for(size_t video, size_t audio, int guard_ms);

    std::vector<ReceivedFrame> video() const;
    std::vector<ReceivedFrame> audio() const;
    size_t unreadable() const;       /* frames whose header did not read back */
    int32_t handle() const;          /* the play handle the frames came with */

private:
    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<ReceivedFrame> video_;
    std::vector<ReceivedFrame> audio_;
    size_t unreadable_ = 0;
    int32_t handle_ = 0;
};

/* The NAL units of Annex-B data (three- or four-byte start codes), without
 * their start codes and the zero bytes in front of the next one. */
std::vector<std::vector<uint8_t>> split_nal_units(const uint8_t *data, size_t len);
inline std::vector<std::vector<uint8_t>> split_nal_units(const std::vector<uint8_t> &data)
{
    return split_nal_units(data.data(), data.size());
}
int nal_type(const std::vector<uint8_t> &unit, bool h265);
/* SPS and PPS for H.264; VPS, SPS and PPS for H.265. */
bool is_parameter_set(const std::vector<uint8_t> &unit, bool h265);
