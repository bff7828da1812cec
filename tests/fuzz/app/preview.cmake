# libFuzzer target of the GUI's preview-file reader (preview.xml is outside
# input). The reader is built here on its own: the preview-file and XML
# helper sources, Qt Core and TinyXML-2, not the rest of the GUI. It runs for
# a bounded time from its seeds (preview_seeds/).
find_package(Qt6 REQUIRED COMPONENTS Core)

set(app_dir ${PROJECT_SOURCE_DIR}/app)
add_library(ambrel_preview_reader STATIC
  ${app_dir}/gateway/PreviewFile.cpp
  ${app_dir}/gateway/XmlFile.cpp
)
target_include_directories(ambrel_preview_reader PUBLIC ${app_dir})
target_link_libraries(ambrel_preview_reader PUBLIC Qt6::Core)
ambrel_link_tinyxml2(ambrel_preview_reader PUBLIC)
ambrel_app_fuzz_target(fuzz_preview_file ambrel_preview_reader preview.dict preview_seeds)
