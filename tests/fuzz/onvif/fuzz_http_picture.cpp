// The snapshot's HTTP answer reader on any bytes: the header end lies within
// the input, a body taken fits in what came after the headers and is
// terminated, and an answer reported complete by its length always yields
// its body.
#include "onvif_http_picture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    onvifc_http_head head;
    if (!onvifc_http_parse_head(text, size, &head))
        return 0;
    if (head.header_length > size)
        abort();
    const int complete = onvifc_http_body_complete(&head, text, size);
    unsigned char *body = nullptr;
    size_t length = 0;
    const int taken = onvifc_http_take_body(&head, text, size, &body, &length);
    if (taken) {
        if (!body || length > size - head.header_length || body[length] != 0)
            abort();
    } else if (body || length) {
        abort();
    }
    if (complete && !head.chunked && head.has_length && !taken)
        abort();
    free(body);
    return 0;
}
