/* A process of its own that receives sessions of one RTSP URL through the
 * RTSP client and does nothing else, so that its whole CPU (every thread,
 * user and system apart) is read from /proc the same way as FFmpeg's. It is
 * the bench program itself, started with --receiver; it answers each
 * request on its standard input with one line of counts. */
#pragma once

#include "ChildProcess.h"

#include <stdint.h>

#include <string>

/* Counts of the receiver since it began playing; the delay figures cover
 * the frames delivered since the previous sample. */
struct ReceiverSample {
    long frames = -1;              /* -1: no answer */
    long missed = 0;               /* gaps in the RTP timestamps, all sessions */
    long bytes = 0;
    double cpu_seconds = 0;        /* every thread, from the scheduler's counters */
    double user_seconds = 0;       /* the same split by the kernel's ticks */
    double system_seconds = 0;
    long wake_ups = 0;             /* voluntary context switches of the receive thread */
    double delay_ms_median = 0;    /* from a frame's last packet leaving to its delivery */
    double delay_ms_p99 = 0;
    double delay_ms_max = 0;
    long early_frames = 0;         /* frames the sender sent early and whole, since the previous sample */
    double early_delay_ms_median = 0;  /* from such a frame's sending to its delivery */
    double early_delay_ms_max = 0;
};

class CReceiverProcess {
public:
    /* last_packet_ns: how long after a frame's RTP timestamp the sender
     * sends its last packet; early_every: every that many frames one goes
     * out whole at its RTP time instead (0: none). */
    CReceiverProcess(const std::string &url, int sessions, int64_t last_packet_ns,
                     int early_every = 0);
    CReceiverProcess(const CReceiverProcess &) = delete;
    CReceiverProcess &operator=(const CReceiverProcess &) = delete;

    /* Starts the process and waits until every session delivered a frame;
     * false with why_not() when it did not. */
    bool start();
    const std::string &why_not() const { return why_not_; }

    /* From the open of a session to its first picture, over the sessions. */
    double first_picture_ms_median() const { return first_median_; }
    double first_picture_ms_max() const { return first_max_; }

    ReceiverSample sample();

private:
    bool read_answer(const char *word, std::string *line, int guard_ms);

    std::string url_;
    int sessions_;
    int64_t last_packet_ns_;
    int early_every_;
    CChildProcess child_;
    std::string why_not_;
    double first_median_ = 0;
    double first_max_ = 0;
};

/* The body of the receiver process: argv after --receiver is the URL, the
 * session count, last_packet_ns and early_every. Returns the exit status. */
int receiver_process_main(int argc, char **argv);

/* The difference of two samples; delay figures are the later one's. */
ReceiverSample receiver_window(const ReceiverSample &before, const ReceiverSample &after);
