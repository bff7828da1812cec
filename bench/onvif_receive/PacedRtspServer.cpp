// paced_rtsp_server: an RTSP server on loopback that sends an H.264
// stream the way a camera does, RTP over the RTSP connection in packets of
// at most 1400 bytes, each frame's packets spread over the frame interval
// instead of written in one block. Every connection gets its own timeline,
// starting with the first (key) frame of the loop at its PLAY.
//
//     paced_rtsp_server STREAM.h264 [fps] [spread] [early_every]
//
// spread is the part of the frame interval over which a frame's packets go
// out (0.9: the last packet leaves 36 ms after the first would be due at
// 25 fps). With early_every n > 0, every n-th frame (frame k with
// k % n == n - 1) goes out whole at the start of its interval instead, all
// its packets at once, as from a camera that sends a frame early. The RTP timestamp of a frame is the 90 kHz reading of
// CLOCK_MONOTONIC at the moment the frame's sending began, so a receiver on
// the same machine can tell from a delivered frame how long after its last
// packet it was delivered. Prints "READY <port>" once it listens and runs
// until its standard input closes.
#include "PacedClock.h"
#include "RtpStream.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const size_t k_max_packet = 1400;                 // RTP header and payload
// The 12 bytes are the fixed RTP header that the packetiser puts before each payload, which leaves
// 1388.
const size_t k_max_payload = k_max_packet - 12;
// The due time of a connection that is not playing; arm_timer takes it as nothing to wait for.
const int64_t k_never = INT64_MAX;

/* The loop, one list of packets per frame. */
struct Clip {
    RtpStream packets;
    std::vector<std::vector<size_t>> frames;   // packet indices of each frame
    std::string sprop;                          // base64 SPS,PPS
};

std::string base64(const uint8_t *p, size_t n)
{
    static const char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Bytes missing from the last group count as zero and show as '='. The single byte 0x67 gives
    // "Zw==".
    for (size_t i = 0; i < n; i += 3) {
        const uint32_t v = static_cast<uint32_t>(p[i]) << 16 |
                           (i + 1 < n ? static_cast<uint32_t>(p[i + 1]) << 8 : 0) |
                           (i + 2 < n ? p[i + 2] : 0);
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += i + 1 < n ? k[v >> 6 & 63] : '=';
        out += i + 2 < n ? k[v & 63] : '=';
    }
    return out;
}

/* base64 of the first SPS and PPS of an Annex-B file, for the description. */
std::string parameter_sets(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string sps, pps;
    for (size_t i = 0; i + 3 < s.size() && (sps.empty() || pps.empty()); ++i) {
        if (s[i] != 0 || s[i + 1] != 0 || s[i + 2] != 1)
            continue;
        size_t end = i + 3;
        // Stops at 00 00 00 as well as at 00 00 01, so the extra zero of a four-byte start code is
        // not taken into the parameter set.
        while (end + 2 < s.size() && !(s[end] == 0 && s[end + 1] == 0 && (s[end + 2] == 1 || s[end + 2] == 0)))
            ++end;
        // The scan gives up two bytes short of the end when no start code follows; the unit then
        // runs to the end of the file.
        if (end + 2 >= s.size())
            end = s.size();
        const int type = s[i + 3] & 0x1F;
        if (type == 7 && sps.empty())
            sps = base64(&s[i + 3], end - i - 3);
        if (type == 8 && pps.empty())
            pps = base64(&s[i + 3], end - i - 3);
    }
    return sps + "," + pps;
}

bool load_clip(const std::string &path, Clip *clip)
{
    clip->packets = packetise_annex_b_file(path, VideoCodec::H264, k_max_payload);
    std::vector<size_t> frame;
    for (size_t i = 0; i < clip->packets.packets(); ++i) {
        frame.push_back(i);
        // The second byte of an RTP header holds the marker bit, which the packetiser sets on the
        // last packet of each access unit. It therefore closes the frame here.
        if (clip->packets.bytes[clip->packets.offsets[i] + 1] & 0x80) {
            clip->frames.push_back(frame);
            frame.clear();
        }
    }
    clip->sprop = parameter_sets(path);
    // A clip without frames must not reach the server, whose packet_due takes the frame number
    // modulo the number of frames.
    return !clip->frames.empty();
}

// One client's buffers and its place in its own timeline. The place is start_ns, frame and packet;
// due_ns is derived from these and has to be worked out again whenever one of them changes.
struct Connection {
    int fd = -1;
    std::string in;
    std::string out;               // bytes the socket did not take yet
    bool playing = false;
    bool closing = false;          // close once out is sent
    uint16_t seq = 0;
    int64_t start_ns = 0;          // when the first frame began
    // Counts on across repeats of the loop: the whole number gives the time, its remainder picks
    // the frame of the clip.
    uint64_t frame = 0;            // frames begun since start
    size_t packet = 0;             // next packet of the frame
    int64_t due_ns = k_never;      // when that packet goes
};

// One thread serves all connections from an epoll loop, with a single timer set to the earliest
// packet due. The clip is held by reference and shared by the connections, so it must outlive the
// server and is never written to.
class Server {
public:
    // At 25 fps the interval is 40,000,000 ns, and a spread of 0.9 makes spread_ns_ 36,000,000.
    // fps must be above 0, which main checks first.
    Server(const Clip &clip, int fps, double spread, int early_every)
        : clip_(clip), interval_ns_(1000000000 / fps), spread_ns_(static_cast<int64_t>(spread * static_cast<double>(interval_ns_))),
          early_every_(early_every)
    {
    }

    bool listen_on_loopback();
    int port() const { return port_; }
    void run();

private:
    void accept_all();
    void read_requests(Connection &c);
    void answer(Connection &c, const std::string &head);
    void reply(Connection &c, const std::string &cseq, const std::string &extra,
               const std::string &body = {});
    void write_out(Connection &c, const char *data, size_t len);
    void flush(Connection &c);
    void start_stream(Connection &c);
    void send_due(Connection &c, int64_t now);
    int64_t packet_due(const Connection &c) const;
    void arm_timer();
    void drop(int fd);
    void watch(Connection &c);

    const Clip &clip_;
    // Must stay declared before spread_ns_, whose initialiser reads it.
    const int64_t interval_ns_;
    const int64_t spread_ns_;
    const int early_every_;
    int listen_fd_ = -1;
    int epoll_fd_ = -1;
    int timer_fd_ = -1;
    int port_ = 0;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

bool Server::listen_on_loopback()
{
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    // The port in the address is 0, so the kernel picks a free one and getsockname tells which.
    if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        listen(listen_fd_, 128) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr *>(&at), &len) != 0)
        return false;
    port_ = ntohs(at.sin_port);
    epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (epoll_fd_ < 0 || timer_fd_ < 0)
        return false;
    // Descriptor 0 is standard input, watched so that run() notices when it closes. It has to be
    // something epoll accepts, such as a pipe or a terminal; a regular file makes this fail.
    for (int fd : {listen_fd_, timer_fd_, 0}) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = fd;
        if (epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &e) != 0)
            return false;
    }
    return true;
}

void Server::watch(Connection &c)
{
    epoll_event e{};
    // Writability is asked for only while bytes are waiting. A socket with room is reported as
    // writable on every wait, and the loop would spin.
    e.events = EPOLLIN | (c.out.empty() ? 0u : static_cast<uint32_t>(EPOLLOUT));
    e.data.fd = c.fd;
    epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, c.fd, &e);
}

void Server::accept_all()
{
    for (;;) {
        // The listening socket is non-blocking, so the loop ends once no connection is pending.
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int one = 1;
        // Without this, Nagle's algorithm could hold back a small packet until earlier ones are
        // acknowledged, which would spoil the pacing.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        // A starting sequence number that differs between descriptors and wraps at 16 bits: 7
        // gives 55433, 9 gives 5735.
        c->seq = static_cast<uint16_t>(fd * 7919);
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = fd;
        epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &e);
        connections_[fd] = std::move(c);
    }
}

// Destroys the Connection, so no reference to it may be used afterwards, and it must not be called
// while connections_ is being walked.
void Server::drop(int fd)
{
    epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
    connections_.erase(fd);
}

std::string header_value(const std::string &head, const char *name)
{
    // The leading line break ties the match to the start of a header line. The head must therefore
    // keep the line break after the request line, and the one after its last header ends that
    // value.
    const std::string key = std::string("\r\n") + name + ":";
    std::string lower = head;
    std::string lower_key = key;
    // Only the copies are lowered. They are as long as the originals, so a position found in them
    // fits head and the value keeps its case.
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    std::transform(lower_key.begin(), lower_key.end(), lower_key.begin(), ::tolower);
    const size_t at = lower.find(lower_key);
    if (at == std::string::npos)
        return {};
    size_t from = at + key.size();
    while (from < head.size() && head[from] == ' ')
        ++from;
    return head.substr(from, head.find("\r\n", from) - from);
}

/* Requests and, from clients that send receiver reports, interleaved RTCP
 * packets, which are skipped. */
void Server::read_requests(Connection &c)
{
    char chunk[16384];
    for (;;) {
        const ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.in.append(chunk, static_cast<size_t>(n));
            continue;
        }
        // The peer has closed or the connection failed. The unsent bytes are thrown away because
        // run() drops a closing connection only once out is empty.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            c.closing = true;
            c.out.clear();
            return;
        }
        break;
    }
    while (!c.in.empty()) {
        if (c.in[0] == '$') {
            // An incomplete packet or request stays in c.in until more bytes arrive. A length
            // field of 00 1C means 28 bytes, so 32 are removed with the prefix.
            if (c.in.size() < 4)
                return;
            const size_t len = static_cast<uint8_t>(c.in[2]) << 8 | static_cast<uint8_t>(c.in[3]);
            if (c.in.size() < 4 + len)
                return;
            c.in.erase(0, 4 + len);
            continue;
        }
        const size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        // The first of the two closing line breaks is kept, as header_value needs it to end the
        // last header.
        const std::string head = c.in.substr(0, end + 2);
        // Without a Content-Length the value is an empty string, which atol reads as 0.
        const size_t body = static_cast<size_t>(atol(header_value(head, "Content-Length").c_str()));
        if (c.in.size() < end + 4 + body)
            return;
        // Both head and body are taken off before answering, so the next request or packet starts
        // at the front of c.in.
        c.in.erase(0, end + 4 + body);
        answer(c, head);
    }
}

// extra must consist of whole header lines, each with its own line break, because the blank line
// follows directly.
void Server::reply(Connection &c, const std::string &cseq, const std::string &extra,
                   const std::string &body)
{
    std::string text = "RTSP/1.0 200 OK\r\nCSeq: " + cseq + "\r\n" + extra;
    if (!body.empty())
        text += "Content-Type: application/sdp\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    text += "\r\n" + body;
    write_out(c, text.data(), text.size());
}

void Server::answer(Connection &c, const std::string &head)
{
    const std::string method = head.substr(0, head.find(' '));
    const std::string cseq = header_value(head, "CSeq");
    // One fixed id does for all clients: the state hangs on the socket, and the id a client sends
    // back is not looked at.
    const std::string session = "Session: 5EB0A7C3;timeout=60\r\n";
    const std::string base = "rtsp://127.0.0.1:" + std::to_string(port_) + "/paced/";
    if (method == "OPTIONS") {
        reply(c, cseq, "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n" +
                           (c.playing ? session : std::string()));
    } else if (method == "DESCRIBE") {
        const std::string sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=paced\r\nt=0 0\r\n"
                                "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                                "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" +
                                clip_.sprop + "\r\na=control:track1\r\n";
        reply(c, cseq, "Content-Base: " + base + "\r\n", sdp);
    } else if (method == "SETUP") {
        reply(c, cseq, "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n" + session);
    } else if (method == "PLAY") {
        // The first frame begins 1 ms from now. The reply announces the sequence number and
        // timestamp of the first packet, so it has to be written before the stream starts, and
        // from the same start that send_due uses.
        const int64_t start = paced_clock_ns() + 1000000;
        reply(c, cseq, session + "Range: npt=0.000-\r\nRTP-Info: url=" + base +
                           "track1;seq=" + std::to_string(c.seq) +
                           ";rtptime=" + std::to_string(paced_rtp_ticks(start)) + "\r\n");
        // start_stream works out the first due time from this. A second PLAY starts again at the
        // first frame, while the sequence numbers run on.
        c.start_ns = start;
        start_stream(c);
    } else if (method == "TEARDOWN") {
        reply(c, cseq, session);
        // Stops the packets at once, while closing lets the reply and what is still in out leave
        // before the socket is closed.
        c.playing = false;
        c.closing = true;
    } else {
        reply(c, cseq, session);
    }
}

void Server::start_stream(Connection &c)
{
    c.playing = true;
    c.frame = 0;
    c.packet = 0;
    c.due_ns = packet_due(c);
}

/* Packet j of a frame of n packets goes spread * interval * (j + 1) / n
 * after the frame began: the last one always at the same point. An early
 * frame's packets all go when it begins. */
int64_t Server::packet_due(const Connection &c) const
{
    const std::vector<size_t> &f = clip_.frames[c.frame % clip_.frames.size()];
    // Reckoned from the start and not from the previous frame, so delays do not add up. At 25 fps
    // and a spread of 0.9, the packets of a four-packet frame go 9, 18, 27 and 36 ms after this
    // point.
    const int64_t begin = c.start_ns + static_cast<int64_t>(c.frame) * interval_ns_;
    // With early_every 5 these are frames 4, 9, 14 and so on.
    if (early_every_ > 0 && c.frame % early_every_ == static_cast<uint64_t>(early_every_ - 1))
        return begin;
    return begin + spread_ns_ * static_cast<int64_t>(c.packet + 1) / static_cast<int64_t>(f.size());
}

void Server::send_due(Connection &c, int64_t now)
{
    // Sends whatever has fallen due, so after a late wake-up the connection catches up with its
    // timeline. A failed write sets closing and ends the loop.
    while (c.playing && !c.closing && c.due_ns <= now) {
        const std::vector<size_t> &f = clip_.frames[c.frame % clip_.frames.size()];
        const size_t i = f[c.packet];
        const size_t len = clip_.packets.offsets[i + 1] - clip_.packets.offsets[i];
        uint8_t packet[4 + k_max_packet];
        packet[0] = '$';
        packet[1] = 0;
        packet[2] = static_cast<uint8_t>(len >> 8);
        packet[3] = static_cast<uint8_t>(len);
        // Copied out of the shared clip, because the sequence number and timestamp are this
        // connection's own.
        memcpy(packet + 4, &clip_.packets.bytes[clip_.packets.offsets[i]], len);
        // Taken from the frame's scheduled beginning, not from the time of this send, so the
        // packets of a frame agree even when they go out late.
        const uint32_t ts = paced_rtp_ticks(c.start_ns + static_cast<int64_t>(c.frame) * interval_ns_);
        const uint16_t seq = c.seq++;
        packet[4 + 2] = static_cast<uint8_t>(seq >> 8);
        packet[4 + 3] = static_cast<uint8_t>(seq);
        for (int b = 0; b < 4; ++b)
            packet[4 + 4 + b] = static_cast<uint8_t>(ts >> (24 - 8 * b));
        write_out(c, reinterpret_cast<const char *>(packet), 4 + len);
        // After the last packet the place moves to the next frame before the new due time is
        // worked out.
        if (++c.packet == f.size()) {
            c.packet = 0;
            ++c.frame;
        }
        c.due_ns = packet_due(c);
    }
}

void Server::write_out(Connection &c, const char *data, size_t len)
{
    // Nothing is sent directly while older bytes wait, or it would overtake them and break the
    // framing of the stream.
    if (c.out.empty()) {
        const ssize_t n = send(c.fd, data, len, MSG_NOSIGNAL);
        if (n == static_cast<ssize_t>(len))
            return;
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            c.closing = true;
            return;
        }
        // A full socket counts as nothing sent. If 1000 of 1404 bytes are taken, the other 404 are
        // kept and epoll is asked to report when there is room.
        const size_t sent = n > 0 ? static_cast<size_t>(n) : 0;
        c.out.append(data + sent, len - sent);
        watch(c);
        return;
    }
    c.out.append(data, len);
}

void Server::flush(Connection &c)
{
    while (!c.out.empty()) {
        const ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                c.closing = true;
                c.out.clear();
            }
            break;
        }
        c.out.erase(0, static_cast<size_t>(n));
    }
    // Drops the request for writability once out has been emptied.
    watch(c);
}

void Server::arm_timer()
{
    int64_t next = k_never;
    for (const auto &entry : connections_)
        if (entry.second->playing)
            next = std::min(next, entry.second->due_ns);
    itimerspec at{};
    if (next != k_never) {
        // An all-zero time disarms the timer, which is what happens when nobody plays; a real due
        // time is therefore kept at 1 or more.
        next = std::max<int64_t>(next, 1);
        at.it_value.tv_sec = next / 1000000000;
        at.it_value.tv_nsec = next % 1000000000;
    }
    // The time is absolute on CLOCK_MONOTONIC, the clock paced_clock_ns reads. One that has
    // already passed fires at once.
    timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &at, nullptr);
}

void Server::run()
{
    epoll_event ready[64];
    for (;;) {
        // Set again before each wait, as the last pass may have moved due times or added and
        // dropped connections.
        arm_timer();
        const int n = epoll_wait(epoll_fd_, ready, 64, -1);
        if (n < 0 && errno != EINTR)
            return;
        for (int i = 0; i < n; ++i) {
            const int fd = ready[i].data.fd;
            if (fd == 0) {
                char b[64];
                // End of input is the signal to quit; anything typed is read and ignored.
                if (read(0, b, sizeof b) <= 0)
                    return;
            } else if (fd == listen_fd_) {
                accept_all();
            } else if (fd == timer_fd_) {
                uint64_t expired = 0;
                // The count itself is of no use, but until it is read epoll keeps reporting the
                // timer.
                if (read(timer_fd_, &expired, sizeof expired) < 0) {
                }
            } else if (connections_.count(fd)) {
                Connection &c = *connections_[fd];
                if (ready[i].events & EPOLLOUT)
                    flush(c);
                if (ready[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))
                    read_requests(c);
            }
        }
        // Due packets are looked for after any wake-up, whichever descriptor caused it.
        const int64_t now = paced_clock_ns();
        // Connections are dropped only after both loops: erasing would upset the walk over the
        // map, and a descriptor closed earlier could be reused while events for the old one are
        // still in ready.
        std::vector<int> gone;
        for (auto &entry : connections_) {
            Connection &c = *entry.second;
            send_due(c, now);
            if (c.closing && c.out.empty())
                gone.push_back(entry.first);
        }
        for (int fd : gone)
            drop(fd);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s STREAM.h264 [fps] [spread] [early_every]\n", argv[0]);
        return 2;
    }
    const int fps = argc > 2 ? atoi(argv[2]) : 25;
    const double spread = argc > 3 ? atof(argv[3]) : 0.9;
    const int early_every = argc > 4 ? atoi(argv[4]) : 0;
    Clip clip;
    // The numbers are checked before the file is loaded, and text that is no number reads as 0. An
    // fps of 0 is refused, while an early_every of 0 means no early frames.
    if (fps <= 0 || spread <= 0 || spread > 1 || early_every < 0 || !load_clip(argv[1], &clip)) {
        printf("skip: cannot read the stream %s\n", argv[1]);
        return 77;
    }
    Server server(clip, fps, spread, early_every);
    if (!server.listen_on_loopback()) {
        printf("skip: cannot listen on 127.0.0.1: %s\n", strerror(errno));
        return 77;
    }
    printf("READY %d\n", server.port());
    // Standard output is buffered when it is a pipe, so without the flush whoever waits for the
    // port would not see the line while the server runs.
    fflush(stdout);
    server.run();
    return 0;
}
