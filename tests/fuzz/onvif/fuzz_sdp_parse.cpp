// The session description reader on any reply: the input is a DESCRIBE
// reply head and its body, split at the first empty line.
#include "fuzz_protocol_support.h"

#include "sdp_parse.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    const size_t split = all.find("\r\n\r\n");
    const std::string_view head = split == std::string_view::npos ? std::string_view() : all.substr(0, split + 4);
    const std::string_view body = split == std::string_view::npos ? all : all.substr(split + 4);

    size_t sent = 0;
    RtspSession *s = fuzz_protocol::session_with_capture(&sent);
    if (rtsp_read_description(s, head, body) == 0) {
        fuzz_protocol::check_session(s);
        if (s->video_control.empty())
            abort();
    }
    const std::string control = sdp_parse_control(body);
    if (control.empty() || (control[0] != 'R' && control[0] != 'T'))
        abort();
    if (control.find_first_of("\r\n") != std::string::npos)
        abort();
    rtsp_session_destroy(s);
    return 0;
}
