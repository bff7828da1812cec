# libFuzzer target of the snapshot's HTTP answer reader, run by CTest for a
# bounded time. The reader has no dependencies, so it is built in.
set(target fuzz_http_picture)
add_executable(${target} ${target}.cpp ${PROJECT_SOURCE_DIR}/onvif/onvif_http_picture.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/onvif)
target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
target_link_options(${target} PRIVATE -fsanitize=fuzzer)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
file(MAKE_DIRECTORY ${corpus})
add_test(NAME ${target}
         COMMAND ${target} -max_total_time=30 -max_len=4096 -close_fd_mask=1
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}- ${corpus})
set_tests_properties(${target} PROPERTIES LABELS "fuzz;onvif" TIMEOUT 300)
