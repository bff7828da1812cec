# libFuzzer target of the TV wall's scheme store (DecoderXml.xml is outside
# input): the store and the GUI's XML helper on Qt Core and TinyXML-2, none
# of the widgets. It runs for a bounded time from its seeds
# (decoderxml_seeds/); the corpus grows in the build tree.
find_package(Qt6 REQUIRED COMPONENTS Core)

set(app_dir ${PROJECT_SOURCE_DIR}/app)
add_library(ambrel_decoderxml_store STATIC
  ${app_dir}/tvwall/XmlDecoderPreProgramManager.cpp
  ${app_dir}/gateway/XmlFile.cpp
)
target_include_directories(ambrel_decoderxml_store PUBLIC ${app_dir})
target_link_libraries(ambrel_decoderxml_store PUBLIC Qt6::Core)
ambrel_link_tinyxml2(ambrel_decoderxml_store PUBLIC)
target_compile_options(ambrel_decoderxml_store PRIVATE -fsanitize=fuzzer-no-link)

set(target fuzz_decoderxml)
add_executable(${target} ${target}.cpp)
target_link_libraries(${target} PRIVATE ambrel_decoderxml_store)
target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
target_link_options(${target} PRIVATE -fsanitize=fuzzer)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
file(MAKE_DIRECTORY ${corpus})
add_test(NAME ${target}
         COMMAND ${target} -max_total_time=30 -max_len=8192 -close_fd_mask=1
                 -dict=${CMAKE_CURRENT_SOURCE_DIR}/decoderxml.dict
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-
                 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/decoderxml_seeds)
set_tests_properties(${target} PROPERTIES LABELS "fuzz;gui" TIMEOUT 300)
