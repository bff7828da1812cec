/* When a session's next read is due, learned from when its frames end.
 *
 * A camera that spreads each frame's packets over the frame interval wakes
 * the receive thread for every packet, or, with reads put off inside a
 * frame, still a few times a frame. Such a camera keeps a steady pace: the
 * last packet of each frame arrives the same time after the frame's RTP
 * time. The pacing learns that lag from the reads that ended exactly at the
 * end of a frame, where the socket tells when the last bytes read arrived.
 * Once the lag has held over the recent frames, the session reads when the
 * frame in progress, or the next one, is expected to be complete: one read
 * a frame, a moment after its last packet. A frame still open then is read
 * again shortly after. A frame later or earlier than its neighbours spreads
 * the lags, and the session follows its socket again, with reads put off
 * inside a frame, until the lag has held again.
 *
 * The moment alone would hold a frame that the camera sends early, whole,
 * until its predicted end. So the pacing also learns how many bytes the
 * recent frames took on the wire: while a paced read waits, the socket
 * wakes the thread once it holds about a frame's worth, and a frame that
 * arrives early in one go is read at once. */
#pragma once

#include <stdint.h>

enum {
    RTSP_PACING_FRAMES = 8,            /* frames the lag is learned over */
    RTSP_PACING_STEADY_US = 4000,      /* their lags lie within this of each other */
    RTSP_PACING_MARGIN_US = 300,       /* read this long after the latest lag */
    RTSP_PACING_LATE_US = 3000,        /* a frame still open then is read again after this */
    RTSP_PACING_RTP_HZ = 90000,        /* the video clock of H.264 and H.265 */
    /* The most bytes a paced wait lets the socket gather before it wakes
     * the thread: a frame bigger than this wakes it early, as any frame
     * bigger than the recent ones does. */
    RTSP_PACING_WAKE_BYTES_MAX = 1024 * 1024,
};

/* Per session, written only by the receive thread. */
struct RtspReadPacing {
    int64_t lags_us[RTSP_PACING_FRAMES] = {};   /* last packet's arrival minus the frame's RTP time */
    uint32_t steps[RTSP_PACING_FRAMES] = {};    /* RTP ticks from one frame to the next */
    uint32_t samples = 0;                       /* entries of both, at most RTSP_PACING_FRAMES */
    uint32_t next = 0;                          /* where the next entry goes */
    uint8_t spread_frames = 0;                  /* a bit per recent frame: it took more than one read */
    uint32_t reads_in_frame = 0;                /* reads that brought bytes of the frame in progress */
    bool timeline = false;                      /* the fields below hold a learned frame */
    uint32_t last_timestamp = 0;                /* RTP timestamp of the last learned frame */
    int64_t last_ticks = 0;                     /* the same, counted on past wrap-arounds */
    uint32_t last_frame = 0;                    /* its number among the delivered frames */
    uint32_t frame_bytes[RTSP_PACING_FRAMES] = {};  /* what recent whole frames took on the wire */
    uint32_t sized = 0;                         /* entries of frame_bytes, at most RTSP_PACING_FRAMES */
    uint32_t next_sized = 0;                    /* where the next entry goes */
    long bytes_in_frame = 0;                    /* read of the frame in progress */
    bool bytes_counted = false;                 /* bytes_in_frame began at a frame's end */
};

/* What one receive step of a playing session saw. */
struct RtspReadOutcome {
    int64_t now_us = 0;             /* monotonic, when the step ended */
    int64_t arrival_us = 0;         /* monotonic, when the last bytes read arrived; 0: not known */
    long bytes = 0;
    uint32_t frame_number = 0;      /* video frames delivered so far, this step's included */
    uint32_t delivered = 0;         /* of them by this step */
    uint32_t last_timestamp = 0;    /* RTP timestamp of the last frame delivered */
    bool inside = false;            /* the step ended inside a frame */
    bool open_known = false;        /* a packet of the frame in progress was taken */
    uint32_t open_timestamp = 0;    /* its RTP timestamp */
    long open_bytes = 0;            /* of the frame in progress, already taken from the socket */
};

/* Learns from a step that brought bytes. */
void rtsp_pacing_learn(RtspReadPacing *pacing, const RtspReadOutcome &outcome);

/* Whether the camera spreads its frames: most of the recent ones took more
 * than one read. */
bool rtsp_pacing_spread(const RtspReadPacing *pacing);

/* Whether the lag has held over the recent frames of a camera that spreads
 * its frames. */
bool rtsp_pacing_steady(const RtspReadPacing *pacing);

/* When the frame in progress, or when none is, the next frame is expected
 * to be complete (monotonic microseconds, the margin included); 0 when the
 * pacing is not steady. */
int64_t rtsp_pacing_expected_end(const RtspReadPacing *pacing, const RtspReadOutcome &outcome);

/* How many bytes the socket is to hold before it wakes the thread while a
 * paced read waits: a little less than the recent frames took on the wire,
 * less what was read of the frame in progress; 0 when that is not known,
 * or when half of it was read already. */
long rtsp_pacing_wake_bytes(const RtspReadPacing *pacing, const RtspReadOutcome &outcome);

/* Whether the step ended inside a frame of which half a frame's bytes
 * were read already. Near its moment, the rest comes by then; long before
 * it, the frame comes faster than its pace. */
bool rtsp_pacing_half_read(const RtspReadPacing *pacing, const RtspReadOutcome &outcome);

/* RTP ticks from one frame to the next, the smallest of the recent frames;
 * 0 before two frames were learned. */
uint32_t rtsp_pacing_frame_step(const RtspReadPacing *pacing);

/* Microseconds of RTP ticks of the video clock. */
int64_t rtsp_pacing_ticks_us(int64_t ticks);
