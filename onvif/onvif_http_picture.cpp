/*
 * Splits the raw bytes of an HTTP answer into headers and body. The head is parsed first, and its
 * result steers the other two functions: one tells a reader whether more bytes are needed, the
 * other copies the finished body out. Both use the same chunk walker, so they agree on where a
 * chunked body ends. No state is kept between calls, and each starts again from the front of the
 * buffer, which may contain zero bytes and needs no terminator.
 */
#include "onvif_http_picture.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

constexpr size_t kMaxHexDigits = 15;      // chunk sizes stay far below 2^64
// Eighteen digits give at most 10^18 - 1, which fits in 64 bits, so the parser needs no overflow
// test.
constexpr size_t kMaxDecimalDigits = 18;

const char *find(const char *data, size_t size, const char *what)
{
    return static_cast<const char *>(memmem(data, size, what, strlen(what)));
}

// The value of a header line "Name: value" when its name is name, else null.
const char *header_value(const char *line, size_t length, const char *name, size_t *value_length)
{
    const size_t n = strlen(name);
    // The length test guards the read of line[n], and the colon test keeps a longer header name
    // with the same beginning from matching. For "Content-Length: 42", n is 14, the value starts
    // at 16 and its length is 2.
    if (length <= n || line[n] != ':' || strncasecmp(line, name, n) != 0)
        return nullptr;
    size_t start = n + 1;
    while (start < length && (line[start] == ' ' || line[start] == '\t'))
        start++;
    *value_length = length - start;
    return line + start;
}

bool contains_nocase(const char *text, size_t length, const char *what)
{
    const size_t n = strlen(what);
    for (size_t i = 0; i + n <= length; i++) {
        if (strncasecmp(text + i, what, n) == 0)
            return true;
    }
    return false;
}

// Trailing blanks are dropped first. Empty text, a sign or any other non-digit gives false and
// leaves *out untouched.
bool parse_decimal(const char *text, size_t length, uint64_t *out)
{
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        length--;
    if (length == 0 || length > kMaxDecimalDigits)
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < length; i++) {
        if (!isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    *out = value;
    return true;
}

void read_header_line(const char *line, size_t length, onvifc_http_head *head)
{
    size_t n = 0;
    const char *value = header_value(line, length, "Content-Length", &n);
    if (value) {
        // A value that does not parse leaves has_length at 0, so the answer is treated as if it
        // had no length. When the header is repeated, the last one decides.
        head->has_length = parse_decimal(value, n, &head->content_length);
        return;
    }
    value = header_value(line, length, "Transfer-Encoding", &n);
    if (value && contains_nocase(value, n, "chunked"))
        head->chunked = 1;
}

// Length of the line at data (without its end) and of the line end; false
// when no line end is within size.
bool line_at(const char *data, size_t size, size_t *length, size_t *end)
{
    const char *nl = static_cast<const char *>(memchr(data, '\n', size));
    if (!nl)
        return false;
    *length = static_cast<size_t>(nl - data);
    *end = 1;
    // Accepts both line ends: "ab\r\n" gives length 2 and end 2, "ab\n" gives length 2 and end 1.
    // Callers move on by the sum of the two.
    if (*length > 0 && data[*length - 1] == '\r') {
        (*length)--;
        *end = 2;
    }
    return true;
}

// Incomplete means that more bytes may still finish the body; malformed means that no further
// bytes can.
enum ChunkWalk { kMalformed = -1, kIncomplete = 0, kComplete = 1 };

// Walks the chunks of body; copies their data to out when out is not null.
ChunkWalk walk_chunks(const char *body, size_t size, unsigned char *out, size_t *out_length)
{
    size_t at = 0, taken = 0;
    // For "4\r\nWiki\r\n0\r\n\r\n" the size line moves at to 3, the data to 7 and its line end to
    // 9. The zero chunk moves it to 12 and the empty line to 14, with taken at 4.
    for (;;) {
        size_t length = 0, end = 0;
        if (!line_at(body + at, size - at, &length, &end))
            return kIncomplete;
        size_t digits = 0;
        uint64_t chunk = 0;
        // Stops at the first character that is not a hex digit, so a chunk extension after the
        // size is ignored. An overlong number may wrap here, but the digit count below rejects it
        // before the value is used.
        while (digits < length && isxdigit(static_cast<unsigned char>(body[at + digits]))) {
            const char c = static_cast<char>(tolower(static_cast<unsigned char>(body[at + digits])));
            chunk = chunk * 16 + static_cast<uint64_t>(isdigit(c) ? c - '0' : c - 'a' + 10);
            digits++;
        }
        if (digits == 0 || digits > kMaxHexDigits)
            return kMalformed;
        at += length + end;
        if (chunk == 0) {
            // Trailer lines, if any, end with an empty line.
            for (;;) {
                if (!line_at(body + at, size - at, &length, &end))
                    return kIncomplete;
                at += length + end;
                if (length == 0)
                    break;
            }
            if (out_length)
                *out_length = taken;
            return kComplete;
        }
        // Since at never exceeds size, the subtraction cannot wrap, whereas at + chunk might.
        // Passing this test also means that chunk fits in size_t.
        if (chunk > size - at)
            return kIncomplete;
        if (out)
            memcpy(out + taken, body + at, static_cast<size_t>(chunk));
        taken += static_cast<size_t>(chunk);
        at += static_cast<size_t>(chunk);
        if (!line_at(body + at, size - at, &length, &end))
            return kIncomplete;
        // The data must be followed directly by a line end; other bytes there mean the stated size
        // was wrong.
        if (length != 0)
            return kMalformed;
        at += end;
    }
}

unsigned char *terminated_copy(const char *data, size_t length)
{
    // The extra byte also keeps the request above zero, so a null result means failure even for an
    // empty body.
    unsigned char *copy = static_cast<unsigned char *>(malloc(length + 1));
    if (!copy)
        return nullptr;
    memcpy(copy, data, length);
    copy[length] = 0;
    return copy;
}

} // namespace

int onvifc_http_parse_head(const char *data, size_t size, onvifc_http_head *head)
{
    memset(head, 0, sizeof *head);
    const char *crlf = find(data, size, "\r\n\r\n");
    const char *lf = find(data, size, "\n\n");
    if (!crlf && !lf)
        return 0;
    // Both patterns can occur, for instance "\n\n" inside the picture after CRLF headers, so the
    // earlier one ends the headers.
    const bool lf_first = lf && (!crlf || lf < crlf);
    const char *blank = lf_first ? lf : crlf;
    head->header_length = static_cast<size_t>(blank - data) + (lf_first ? 2 : 4);
    const size_t text = static_cast<size_t>(blank - data);
    head->image = find(data, text, "image/jpeg") || find(data, text, "image/png") ||
                  find(data, text, "image/gif");
    size_t at = 0, length = 0, end = 0;
    // The limit is header_length and not text, because the last header's own line end is the first
    // part of the blank-line pattern. The status line passes through too and matches no header
    // name.
    while (at < text && line_at(data + at, head->header_length - at, &length, &end)) {
        read_header_line(data + at, length, head);
        at += length + end;
    }
    return 1;
}

int onvifc_http_body_complete(const onvifc_http_head *head, const char *data, size_t size)
{
    if (size < head->header_length)
        return 0;
    const size_t body = size - head->header_length;
    // A malformed body counts as complete so that reading stops; onvifc_http_take_body then
    // refuses it. Chunked transfer takes precedence over a Content-Length.
    if (head->chunked)
        return walk_chunks(data + head->header_length, body, nullptr, nullptr) != kIncomplete;
    if (head->has_length)
        return body >= head->content_length;
    return 0;
}

int onvifc_http_take_body(const onvifc_http_head *head, const char *data, size_t size,
                          unsigned char **body, size_t *length)
{
    *body = nullptr;
    *length = 0;
    if (size < head->header_length)
        return 0;
    const char *start = data + head->header_length;
    const size_t available = size - head->header_length;
    if (head->chunked) {
        size_t decoded = 0;
        // The first pass checks the chunks and measures the data; the second copies into a buffer
        // of exactly that size plus the zero byte.
        if (walk_chunks(start, available, nullptr, &decoded) != kComplete)
            return 0;
        unsigned char *out = static_cast<unsigned char *>(malloc(decoded + 1));
        if (!out)
            return 0;
        walk_chunks(start, available, out, &decoded);
        out[decoded] = 0;
        *body = out;
        *length = decoded;
        return 1;
    }
    size_t take = available;
    if (head->has_length) {
        if (head->content_length > available)
            return 0;
        // Bytes beyond the stated length are left out: with a length of 100 and 120 bytes
        // available, 100 are copied.
        take = static_cast<size_t>(head->content_length);
    }
    *body = terminated_copy(start, take);
    if (!*body)
        return 0;
    *length = take;
    return 1;
}
