# libFuzzer target of the e-map's file (map.xml is outside input): the
# loader and the walk that the tree and the scenes take, built from the
# map document's and the XML helper's sources with Qt and TinyXML-2, none of
# the GUI's widgets. It runs for a bounded time from its seeds
# (mapfile_seeds/).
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
ambrel_app_fuzz_target(fuzz_mapfile ambrel_mapfile_reader mapfile.dict mapfile_seeds)
