/*
 * Searches and cuts protocol text held as string views, so no terminator is needed and each index
 * is checked against the view's size. Positions go in and come out as offsets, with rtsp_npos for
 * failure. The header lookup works on single lines, so a head with folded lines has to go through
 * rtsp_unfold_head first or the continuation is lost.
 */
#include "rtsp_text.h"

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

size_t rtsp_find_nocase(std::string_view hay, std::string_view needle, size_t from)
{
    // An empty needle is refused here because its first letter is read next.
    if (needle.empty() || hay.size() < needle.size())
        return rtsp_npos;
    const char first = lower(needle[0]);
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        if (lower(hay[i]) != first)
            continue;
        size_t k = 1;
        while (k < needle.size() && lower(hay[i + k]) == lower(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return rtsp_npos;
}

bool rtsp_starts_nocase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    return true;
}

size_t rtsp_read_number(std::string_view text, size_t pos, uint64_t max, uint64_t *value)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        return rtsp_npos;
    uint64_t v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + static_cast<uint64_t>(text[pos] - '0');
        // Clipping after each digit keeps v from growing with the length of the input, while the
        // remaining digits are still consumed: "300" with max 255 gives 255 and a position behind
        // the last 0.
        if (v > max)
            v = max;
        ++pos;
    }
    *value = v;
    return pos;
}

std::string_view rtsp_until(std::string_view text, size_t pos, std::string_view stops)
{
    // substr throws for a position beyond the end; a position equal to the size is fine and gives
    // an empty view.
    if (pos > text.size())
        return {};
    const size_t end = text.find_first_of(stops, pos);
    return text.substr(pos, end == rtsp_npos ? rtsp_npos : end - pos);
}

std::string_view rtsp_trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string rtsp_unfold_head(std::string_view head)
{
    std::string out;
    out.reserve(head.size());
    for (size_t i = 0; i < head.size(); ++i) {
        const char c = head[i];
        const size_t eol = c == '\r' && i + 1 < head.size() && head[i + 1] == '\n' ? 2
                           : c == '\n'                                           ? 1
                                                                                 : 0;
        const size_t after = i + eol;
        if (eol && after < head.size() && (head[after] == ' ' || head[after] == '\t') &&
            !out.empty()) {
            out += ' ';
            // The loop's ++i then steps over the first blank of the continuation, for which the
            // space above stands in: "a\r\n b" becomes "a b". A fold at the very start has no line
            // to join and is copied unchanged.
            i = after;
            continue;
        }
        out += c;
    }
    return out;
}

bool rtsp_header_value(std::string_view head, std::string_view name, size_t from,
                       std::string_view *value, size_t *next)
{
    size_t line = from;
    while (line < head.size()) {
        const size_t eol = head.find('\n', line);
        const size_t line_end = eol == rtsp_npos ? head.size() : eol;
        std::string_view text = head.substr(line, line_end - line);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        // A prefix match is not enough: looking for "Content" in "Content-Base: x" passes here but
        // fails at the colon test, as '-' follows.
        if (rtsp_starts_nocase(text, name)) {
            size_t p = name.size();
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
                ++p;
            if (p < text.size() && text[p] == ':') {
                *value = rtsp_trim(text.substr(p + 1));
                if (next)
                    *next = eol == rtsp_npos ? head.size() : eol + 1;
                return true;
            }
        }
        if (eol == rtsp_npos)
            break;
        line = eol + 1;
    }
    return false;
}
