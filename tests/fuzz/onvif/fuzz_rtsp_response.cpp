// The reply parser and the dialogue it drives, on any bytes: the first byte
// picks the state the session waits in and where the rest is split in two
// arrivals; the rest is what the camera sends. Whatever arrives, replies are
// taken whole or not at all, requests stay well formed and the session keeps
// its bounds.
#include "fuzz_protocol_support.h"

#include "rtsp_response.h"

#include <cstdint>
#include <string>

namespace {

const int k_states[] = {RTSP_STATE_OPTIONS_SENT, RTSP_STATE_DESCRIBE_SENT,
                        RTSP_STATE_SETUP_FIRST_SENT, RTSP_STATE_SETUP_LAST_SENT,
                        RTSP_STATE_PLAY_SENT, RTSP_STATE_PLAYING};

// Takes the whole replies held; false once the session is to end.
bool take_replies(RtspSession *s, std::string &held)
{
    while (!held.empty()) {
        size_t consumed = 0;
        const int r = rtsp_handle_response(s, held.data(), held.size(), &consumed);
        if (r == RTSP_REPLY_MORE)
            return true;
        if (r != RTSP_REPLY_HANDLED)
            return false;
        if (consumed == 0 || consumed > held.size())
            abort();
        fuzz_protocol::check_session(s);
        held.erase(0, consumed);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    size_t sent = 0;
    RtspSession *s = fuzz_protocol::session_with_capture(&sent);
    s->state = k_states[data[0] % 6];
    s->audio_follows = (data[0] & 0x80) != 0;
    const std::string peer(reinterpret_cast<const char *>(data + 1), size - 1);
    const size_t cut = peer.empty() ? 0 : (data[0] * 131u) % (peer.size() + 1);

    std::string held = peer.substr(0, cut);
    if (take_replies(s, held)) {
        held += peer.substr(cut);
        take_replies(s, held);
    }
    rtsp_session_destroy(s);
    return 0;
}
