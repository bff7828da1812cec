# Live sessions of the RTSP client against GStreamer's RTSP server script on
# loopback, with FFmpeg as the reference receiver; the tests skip themselves
# when the server's Python bindings are missing.
if(NOT TARGET quillon_rtsp OR NOT EXISTS ${PROJECT_SOURCE_DIR}/onvif/rtsp/rtsp_client.h)
  return()
endif()

add_library(quillon_gst_peer STATIC gst_peer.cpp gst_frames.cpp)
target_include_directories(quillon_gst_peer PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quillon_gst_peer PUBLIC quillon_rtsp)
target_compile_definitions(quillon_gst_peer PRIVATE
  GST_RTSP_SERVER="${PROJECT_SOURCE_DIR}/tests/peers/gst_rtsp_server.py")

add_executable(quillon_rtsp_gst_test receive_gst_test.cpp)
target_link_libraries(quillon_rtsp_gst_test PRIVATE quillon_gst_peer)
ambrel_add_gtest(quillon_rtsp_gst_test onvif)

# Waits through a keep-alive period of the receive thread; run by hand.
add_executable(quillon_rtsp_keep_alive_gst_test keep_alive_gst_test.cpp)
target_link_libraries(quillon_rtsp_keep_alive_gst_test PRIVATE quillon_gst_peer)
ambrel_add_gtest(quillon_rtsp_keep_alive_gst_test slow)
