# ambrel_app_fuzz_target(<target> <library> <dictionary> <seed folder>): the
# libFuzzer target <target>.cpp over the reader library (whose code carries
# the coverage the fuzzer steers by), run for a bounded time from its seeds
# with its dictionary; the corpus grows in the build tree.
function(ambrel_app_fuzz_target target library dictionary seeds)
  target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(${target} ${target}.cpp)
  target_link_libraries(${target} PRIVATE ${library})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=30 -max_len=8192 -close_fd_mask=1
                   -dict=${CMAKE_CURRENT_SOURCE_DIR}/${dictionary}
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-
                   ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/${seeds})
  set_tests_properties(${target} PROPERTIES LABELS "fuzz;gui" TIMEOUT 300)
endfunction()
