# Media side of the RTSP client: frame format, depacketisers and the receive
# step, against hand-built packets and recorded streams.
if(NOT TARGET quillon_rtsp)
  return()
endif()

add_executable(quillon_media_test
  media_test_support.cpp
  frame_format_test.cpp
  depacketize_h264_test.cpp
  depacketize_h265_test.cpp
  demux_test.cpp
  fixtures_test.cpp
)
target_link_libraries(quillon_media_test PRIVATE quillon_rtsp)
target_compile_definitions(quillon_media_test PRIVATE
  QUILLON_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
ambrel_add_gtest(quillon_media_test onvif)
