# libFuzzer targets of the RTSP media side: the receive step's walk and the
# two video depacketisers, each run by CTest for a bounded time. The recorded
# streams of the unit tests seed the walk.
if(NOT TARGET quillon_rtsp)
  return()
endif()

# The code under test carries the coverage the fuzzer steers by.
target_compile_options(quillon_rtsp PRIVATE -fsanitize=fuzzer-no-link)

foreach(target fuzz_demux fuzz_h264_depacketize fuzz_h265_depacketize)
  add_executable(${target} ${target}.cpp)
  target_link_libraries(${target} PRIVATE quillon_rtsp)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
  file(MAKE_DIRECTORY ${corpus})
  set(seeds "")
  if(target STREQUAL fuzz_demux)
    set(seeds ${PROJECT_SOURCE_DIR}/tests/onvif/rtsp/fixtures)
  endif()
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=30 -max_len=70000 -close_fd_mask=1
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}- ${corpus} ${seeds})
  set_tests_properties(${target} PROPERTIES LABELS "fuzz;onvif" TIMEOUT 300)
endforeach()
