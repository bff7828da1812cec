# Tests of the RTSP protocol side: request text, reply parsing and the
# dialogue, session description, authorisation and the stream URI rewrite.
if(NOT TARGET quillon_rtsp)
  return()
endif()

add_executable(quillon_rtsp_protocol_test
  rtsp_auth_test.cpp
  rtsp_request_test.cpp
  rtsp_response_test.cpp
  rtsp_uri_test.cpp
  sdp_parse_test.cpp
)
target_link_libraries(quillon_rtsp_protocol_test PRIVATE quillon_rtsp)
ambrel_add_gtest(quillon_rtsp_protocol_test onvif)

# The same dialogue against GStreamer's RTSP server on loopback; skips itself
# when the server's Python bindings are not installed.
add_executable(quillon_rtsp_live_server_test rtsp_live_server_test.cpp)
# GstPeer (gst.cmake) runs the server script.
target_link_libraries(quillon_rtsp_live_server_test PRIVATE quillon_rtsp quillon_gst_peer)
ambrel_add_gtest(quillon_rtsp_live_server_test onvif)
