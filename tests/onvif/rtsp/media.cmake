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

# Whether a real decoder takes the recorded streams' frames, when libavcodec
# is there to ask.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(QUILLON_TEST_AVCODEC QUIET IMPORTED_TARGET libavcodec libavutil)
endif()
if(QUILLON_TEST_AVCODEC_FOUND)
  add_executable(quillon_media_decode_test media_test_support.cpp fixtures_decode_test.cpp)
  target_link_libraries(quillon_media_decode_test PRIVATE quillon_rtsp PkgConfig::QUILLON_TEST_AVCODEC)
  target_compile_definitions(quillon_media_decode_test PRIVATE
    QUILLON_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  ambrel_add_gtest(quillon_media_decode_test onvif)
endif()
