/* Records of one live RTSP stream: the session that the protocol parser and
 * the receive step fill, its stream context with the frame assembler, and the
 * byte source and sink through which the session talks to its camera. */
#pragma once

#include "quillon.h"
#include "rtsp_read_pacing.h"

#include <stddef.h>
#include <stdint.h>
#include <string>

enum {
    RTSP_RECV_CAPACITY = 65536,        /* receive buffer room, a 0 byte follows */
    RTSP_AUTH_TEXT_MAX = 255,          /* longest realm or nonce answered */
    RTSP_ENCODING_NAME_LEN = 8,        /* with the terminator */
    RTSP_CREDENTIAL_LEN = 32,          /* user name and password, with the terminator */
    RTSP_H264_PSET_BLOCK = 548,
    RTSP_H265_PSET_BLOCK = 552,
    RTP_ASSEMBLER_STEP = 128 * 1024,
    RTP_ASSEMBLER_STEPS_H264 = 6,
    RTP_ASSEMBLER_STEPS_H265 = 10,
    RTP_MAX_UNITS = 640,               /* NAL units in one access unit */
    RTP_VIDEO_PAYLOAD_MAX = 1310704,   /* payload area of the shared video frame buffer */
    RTP_AUDIO_PAYLOAD_MAX = 2040,      /* payload area of the shared audio buffer */
    RTP_RATE_MAX = 25,
};

enum RtspState {
    RTSP_STATE_NEW = 0,
    RTSP_STATE_OPTIONS_SENT = 1,
    RTSP_STATE_DESCRIBE_SENT = 3,
    RTSP_STATE_SETUP_FIRST_SENT = 5,
    RTSP_STATE_SETUP_LAST_SENT = 6,
    RTSP_STATE_PLAY_SENT = 7,
    RTSP_STATE_PLAYING = 8,
};

enum RtspScheme {
    RTSP_AUTH_NONE = 0,
    RTSP_AUTH_BASIC = 1,
    RTSP_AUTH_DIGEST = 2,
};

/* Authentication state of one session. */
struct RtspAuth {
    int scheme = RTSP_AUTH_NONE;  /* RtspScheme */
    std::string realm;            /* at most RTSP_AUTH_TEXT_MAX characters */
    std::string nonce;            /* at most RTSP_AUTH_TEXT_MAX characters */
    char response[33] = {};       /* last Digest response */
    int challenges = 0;           /* 401 answers since the stream last started playing */
};

/* How a session reaches its camera; the receive thread plugs in its socket,
 * tests a buffer. */
struct RtspIo {
    /* Sends len bytes whole; returns 0, or -1 when the connection failed. */
    int (*send)(void *ctx, const char *data, size_t len) = nullptr;
    /* Reads at most room bytes; returns the count, 0 when nothing is there now
     * (would block, interrupted), or -1 when the connection failed or closed. */
    long (*recv)(void *ctx, uint8_t *data, size_t room) = nullptr;
    void *ctx = nullptr;
};

/* Time source of a stream; tests give their own. */
struct RtspClock {
    int64_t (*now_ms)(void *ctx) = nullptr;            /* monotonic milliseconds */
    void (*local_time)(void *ctx, struct tm *out) = nullptr;
    void *ctx = nullptr;
};

/* One NAL unit of the access unit in progress. */
struct RtpUnit {
    uint16_t seq;          /* RTP sequence number of the packet that began it */
    uint32_t len;          /* with its start code */
    uint8_t start_len;     /* 4 */
};

/* Per-stream state of the receive side: assembler, frame rate, delivery. */
struct RtspStreamContext {
    int login_id = 0;
    intptr_t user = 0;                 /* the caller's user value */
    int channel = 1;                   /* 1-based */
    int stream = 0;                    /* 0 main, 1 sub */

    /* frame assembler */
    uint32_t assembled = 0;            /* bytes held, start codes included */
    uint32_t unit_count = 0;
    RtpUnit units[RTP_MAX_UNITS] = {};
    uint16_t last_seq = 0;
    uint32_t capacity_steps = 0;       /* buffer holds capacity_steps * RTP_ASSEMBLER_STEP */
    uint8_t *buffer = nullptr;
    bool fragment_open = false;        /* a fragmented unit is in progress */
    bool dropping = false;             /* access unit does not fit: drop to its last packet */
    uint32_t taken_timestamp = 0;      /* RTP timestamp of the last video packet taken */
    bool taken_marker = true;          /* that packet ended its access unit (or none was taken) */

    /* frame rate */
    uint32_t frame_count = 0;
    uint32_t estimate_count = 0;       /* frame_count at the last estimate */
    int64_t estimate_ms = -1;          /* -1: no estimate time yet */
    uint32_t rate = RTP_RATE_MAX;      /* starts as the profile's limit */

    char encoding[RTSP_ENCODING_NAME_LEN] = {};
    bool decoding_order = false;       /* H.265 stream carries DONL/DOND fields */
    ONVIF_SDK_FrameInfo info = {};
    ONVIF_SDK_RealDataCallback callback = nullptr;
    char user_name[RTSP_CREDENTIAL_LEN] = {};
    char password[RTSP_CREDENTIAL_LEN] = {};
    RtspClock clock;
};

struct RtspH264Sets {
    bool present = false;
    uint32_t sps_len = 0;              /* with its start code */
    uint32_t pps_len = 0;
    uint8_t data[RTSP_H264_PSET_BLOCK] = {};
};

struct RtspH265Sets {
    bool present = false;
    uint32_t vps_len = 0;              /* each with its start code */
    uint32_t sps_len = 0;
    uint32_t pps_len = 0;
    uint32_t sei_len = 0;
    uint8_t data[RTSP_H265_PSET_BLOCK] = {};
};

/* One live stream: RTSP dialogue state and the receive buffer. */
struct RtspSession {
    uint32_t play_handle = 0;
    bool audio_follows = false;        /* a second SETUP follows the first */
    int state = RTSP_STATE_NEW;        /* RtspState */
    int no_keep_alive = 0;
    bool busy = false;
    bool deleted = false;              /* to be closed by the sweep */
    uint32_t cseq = 0;
    int transport = 255;
    int sock = -1;
    uint16_t port = 554;
    bool waited = false;               /* in the receive thread's wait set */
    int64_t read_at_us = 0;            /* monotonic time of a put-off read; 0: none */
    bool read_at_paced = false;        /* read_at_us is when a frame is expected complete */
    int64_t read_arrival_us = 0;       /* monotonic, when the last bytes read arrived; 0: not known */
    bool arrivals_stamped = false;     /* the socket stamps arriving bytes */
    int wake_bytes = 1;                /* the socket's low-water mark (SO_RCVLOWAT) */
    RtspReadPacing pacing;
    int video_channel = 0;
    int audio_channel = -1;
    std::string video_control;         /* mark character 'R' or 'T', then the control */
    std::string audio_control;
    std::string transport_first;
    std::string transport_second;
    RtspStreamContext *ctx = nullptr;
    RtspAuth *auth = nullptr;
    uint32_t address = 0;              /* IPv4, network order */
    RtspH264Sets h264;
    RtspH265Sets h265;
    int64_t keep_alive_time = 0;       /* seconds since 1970 */

    uint8_t *recv_buf = nullptr;       /* RTSP_RECV_CAPACITY + 1 bytes */
    uint32_t held = 0;
    uint32_t free_bytes = RTSP_RECV_CAPACITY;
    uint32_t discard = 0;              /* bytes of an oversized packet still to skip */

    std::string url;
    std::string content_base;          /* empty until the DESCRIBE reply */
    std::string session_id = "1234567890";
    RtspIo io;

    /* Copies that the session-list lock guards, for threads other than the
     * receive thread while the session is busy. */
    bool list_ended = false;           /* deleted or stopped */
    bool list_playing = false;         /* reached RTSP_STATE_PLAYING */

    RtspSession *prev = nullptr;
    RtspSession *next = nullptr;
};

/* Allocates a session with its receive buffer, stream context (with one
 * assembler step) and authentication block; NULL when memory runs out. */
RtspSession *rtsp_session_create(const char *url);
/* Frees the session and all it owns; the socket is the caller's. */
void rtsp_session_destroy(RtspSession *session);
