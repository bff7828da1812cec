# Sessions on the receive thread: play handles, opening and stopping, a peer
# that closes, and the faults of our scripted RTSP server on loopback.
if(NOT TARGET quillon_rtsp)
  return()
endif()

add_executable(quillon_session_test session_script_test.cpp)
target_link_libraries(quillon_session_test PRIVATE quillon_rtsp)
target_compile_definitions(quillon_session_test PRIVATE
  RTSP_SCRIPT_SERVER="${PROJECT_SOURCE_DIR}/tests/peers/rtsp_script_server.py")
ambrel_add_gtest(quillon_session_test onvif)

# The keep-alive period is 30 seconds: left to a run by hand (ctest -L slow).
add_executable(quillon_session_keepalive_test session_keepalive_test.cpp)
target_link_libraries(quillon_session_keepalive_test PRIVATE quillon_rtsp)
target_compile_definitions(quillon_session_keepalive_test PRIVATE
  RTSP_SCRIPT_SERVER="${PROJECT_SOURCE_DIR}/tests/peers/rtsp_script_server.py")
ambrel_add_gtest(quillon_session_keepalive_test slow)
