/* What the session takes from a DESCRIBE reply: content base, tracks and
 * their controls, interleaved channels, video encoding name, parameter sets. */
#pragma once

#include "rtsp_session.h"

#include <string>
#include <string_view>

/* The control of the track whose section is given (from its "m=" line to the
 * next one): 'R' and the URL for an absolute control, else 'T' and the
 * relative control ("T" alone when the section has none). */
std::string sdp_parse_control(std::string_view section);

/* Fills the session and its stream context from the reply head and the
 * description body. Returns 0, or -1 when the body has no video track. */
int rtsp_read_description(RtspSession *session, std::string_view head, std::string_view body);
