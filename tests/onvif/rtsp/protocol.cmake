# Tests of the RTSP protocol side: request text, reply parsing and the
# dialogue, session description, authorisation and the stream URI rewrite.
add_executable(quillon_rtsp_protocol_test
  rtsp_auth_test.cpp
  rtsp_request_test.cpp
  rtsp_response_test.cpp
  rtsp_uri_test.cpp
  sdp_parse_test.cpp
)
target_link_libraries(quillon_rtsp_protocol_test PRIVATE quillon_rtsp)
ambrel_add_gtest(quillon_rtsp_protocol_test onvif)
