/* Shared pieces of the RTSP protocol tests: a session whose requests are
 * captured as the bytes it would put on the wire, and a reader that hands
 * reply text to the parser the way the receive step does. */
#pragma once

#include "rtsp_response.h"
#include "rtsp_session.h"

#include <memory>
#include <string.h>
#include <string>
#include <vector>

struct SessionDeleter {
    void operator()(RtspSession *s) const { rtsp_session_destroy(s); }
};
using SessionPtr = std::unique_ptr<RtspSession, SessionDeleter>;

/* What a session sent, one string per send call. */
struct Wire {
    std::vector<std::string> sent;
    bool fail = false;  /* the next sends fail, as on a broken connection */

    static int send(void *ctx, const char *data, size_t len)
    {
        Wire *w = static_cast<Wire *>(ctx);
        if (w->fail)
            return -1;
        w->sent.emplace_back(data, len);
        return 0;
    }
    /* The request line of sent request i. */
    std::string line(size_t i) const { return sent.at(i).substr(0, sent.at(i).find("\r\n")); }
};

inline SessionPtr make_session(const char *url, Wire *wire, const char *user = "admin",
                               const char *password = "12345")
{
    SessionPtr s(rtsp_session_create(url));
    if (!s)
        return s;
    s->io.send = &Wire::send;
    s->io.ctx = wire;
    s->state = RTSP_STATE_OPTIONS_SENT;
    s->cseq = 1;
    snprintf(s->ctx->user_name, sizeof s->ctx->user_name, "%s", user);
    snprintf(s->ctx->password, sizeof s->ctx->password, "%s", password);
    return s;
}

/* Bytes held as the receive buffer holds them; replies are taken from the
 * front while they are whole. */
struct ReplyReader {
    std::string held;
    std::vector<int> results;  /* every result other than "more data" */

    /* Adds bytes and takes the replies now whole; false once one ended the
     * session. */
    bool arrive(RtspSession *s, const std::string &bytes)
    {
        held += bytes;
        while (!held.empty()) {
            size_t consumed = 0;
            const int r = rtsp_handle_response(s, held.data(), held.size(), &consumed);
            if (r == RTSP_REPLY_MORE)
                return true;
            results.push_back(r);
            if (r != RTSP_REPLY_HANDLED)
                return false;
            held.erase(0, consumed);
        }
        return true;
    }
};

/* Value of header name in a request text, "" when absent. */
inline std::string header_of(const std::string &request, const std::string &name)
{
    const std::string key = "\r\n" + name + ": ";
    const size_t at = request.find(key);
    if (at == std::string::npos)
        return {};
    const size_t from = at + key.size();
    return request.substr(from, request.find("\r\n", from) - from);
}
