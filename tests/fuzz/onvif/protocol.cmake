# libFuzzer targets of the RTSP protocol side: the session description reader
# and the reply parser with its dialogue, each run by CTest for a bounded time.
if(NOT TARGET quillon_rtsp)
  return()
endif()

# The code under test carries the coverage the fuzzer steers by.
target_compile_options(quillon_rtsp PRIVATE -fsanitize=fuzzer-no-link)

foreach(target fuzz_sdp_parse fuzz_rtsp_response)
  add_executable(${target} ${target}.cpp)
  target_link_libraries(${target} PRIVATE quillon_rtsp)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=30 -max_len=70000 -close_fd_mask=1
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-
                   ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${target})
  set_tests_properties(${target} PROPERTIES LABELS "fuzz;onvif" TIMEOUT 300)
endforeach()
