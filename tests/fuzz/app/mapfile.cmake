# libFuzzer target of the e-map's file (map.xml is outside input): the
# loader and the walk that the tree and the scenes take, built from the
# map document's and the XML helper's sources with Qt and TinyXML-2, none of
# the GUI's widgets. It runs for a bounded time from its seeds
# (mapfile_seeds/); the corpus grows in the build tree.
find_package(Qt6 QUIET COMPONENTS Core Gui)
if(NOT Qt6Gui_FOUND OR NOT TARGET ambrel_common)
  return()
endif()

set(app_dir ${PROJECT_SOURCE_DIR}/app)
add_library(ambrel_mapfile_reader STATIC
  ${app_dir}/emap/MapDocument.cpp
  ${app_dir}/gateway/XmlFile.cpp
)
target_include_directories(ambrel_mapfile_reader PUBLIC ${app_dir})
target_link_libraries(ambrel_mapfile_reader PUBLIC Qt6::Gui ambrel_common)
ambrel_link_tinyxml2(ambrel_mapfile_reader PUBLIC)
target_compile_options(ambrel_mapfile_reader PRIVATE -fsanitize=fuzzer-no-link)

set(target fuzz_mapfile)
add_executable(${target} ${target}.cpp)
target_link_libraries(${target} PRIVATE ambrel_mapfile_reader)
target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
target_link_options(${target} PRIVATE -fsanitize=fuzzer)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
file(MAKE_DIRECTORY ${corpus})
add_test(NAME ${target}
         COMMAND ${target} -max_total_time=30 -max_len=8192 -close_fd_mask=1
                 -dict=${CMAKE_CURRENT_SOURCE_DIR}/mapfile.dict
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-
                 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/mapfile_seeds)
set_tests_properties(${target} PROPERTIES LABELS "fuzz;gui" TIMEOUT 300)
