# libFuzzer target of the TV wall's scheme store (DecoderXml.xml is outside
# input): the store and the GUI's XML helper on Qt Core and TinyXML-2, none
# of the widgets. It runs for a bounded time from its seeds
# (decoderxml_seeds/).
find_package(Qt6 REQUIRED COMPONENTS Core)

set(app_dir ${PROJECT_SOURCE_DIR}/app)
add_library(ambrel_decoderxml_store STATIC
  ${app_dir}/tvwall/XmlDecoderPreProgramManager.cpp
  ${app_dir}/gateway/XmlFile.cpp
)
target_include_directories(ambrel_decoderxml_store PUBLIC ${app_dir})
target_link_libraries(ambrel_decoderxml_store PUBLIC Qt6::Core)
ambrel_link_tinyxml2(ambrel_decoderxml_store PUBLIC)
ambrel_app_fuzz_target(fuzz_decoderxml ambrel_decoderxml_store decoderxml.dict decoderxml_seeds)
