/* Basic and Digest authorisation of the RTSP dialogue: reading a 401
 * challenge and writing the Authorization value of each request. */
#pragma once

#include "rtsp_session.h"

#include <string>
#include <string_view>

/* A session gives up after answering this many challenges without getting
 * to play: the credentials are being refused. */
enum { RTSP_AUTH_MAX_CHALLENGES = 2 };

/* Reads the challenge of a 401 reply head into auth: Digest when offered,
 * Basic only when it is the only scheme. Returns 0, or -1 when the session
 * must end (no usable scheme, realm or nonce missing or too long, the server
 * names another user, or the credentials were already refused twice). */
int rtsp_parse_challenge(RtspAuth *auth, std::string_view head, const char *user);

/* Digest response: MD5(MD5(user:realm:password):nonce:MD5(method:uri)) as 32
 * lower-case hex digits into out (33 bytes). */
void rtsp_digest_response(const char *method, const char *user, const char *password,
                          const char *realm, const char *nonce, const char *uri, char *out);

/* The Authorization value for scheme (RtspScheme); empty for none. The last
 * Digest response is also written to response (33 bytes) when given. */
std::string rtsp_build_authorization(int scheme, const char *method, const char *user,
                                     const char *password, const char *realm,
                                     const char *nonce, const char *uri, char *response);

/* The Authorization value of the session's next request of method; empty
 * while no scheme has been chosen. */
std::string rtsp_authorization_for(RtspSession *session, const char *method);
