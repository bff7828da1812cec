# libFuzzer target of the GUI's preview-file reader (preview.xml is outside
# input). The reader is built here on its own: the preview-file and XML
# helper sources, Qt Core and TinyXML-2, not the rest of the GUI. It runs for
# a bounded time from its seeds (preview_seeds/); the corpus grows in
# the build tree.
find_package(Qt6 REQUIRED COMPONENTS Core)

set(app_dir ${PROJECT_SOURCE_DIR}/app)
add_library(ambrel_preview_reader STATIC
  ${app_dir}/gateway/PreviewFile.cpp
  ${app_dir}/gateway/XmlFile.cpp
)
target_include_directories(ambrel_preview_reader PUBLIC ${app_dir})
target_link_libraries(ambrel_preview_reader PUBLIC Qt6::Core)
ambrel_link_tinyxml2(ambrel_preview_reader PUBLIC)
# The code under test carries the coverage the fuzzer steers by.
target_compile_options(ambrel_preview_reader PRIVATE -fsanitize=fuzzer-no-link)

set(target fuzz_preview_file)
add_executable(${target} ${target}.cpp)
target_link_libraries(${target} PRIVATE ambrel_preview_reader)
target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
target_link_options(${target} PRIVATE -fsanitize=fuzzer)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
file(MAKE_DIRECTORY ${corpus})
add_test(NAME ${target}
         COMMAND ${target} -max_total_time=30 -max_len=8192 -close_fd_mask=1
                 -dict=${CMAKE_CURRENT_SOURCE_DIR}/preview.dict
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-
                 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/preview_seeds)
set_tests_properties(${target} PROPERTIES LABELS "fuzz;gui" TIMEOUT 300)
