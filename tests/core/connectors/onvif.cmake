# The ONVIF connector: over a recording Quillon table, and over libQuillon.so
# beside the tests against the ONVIF device emulator and GStreamer's RTSP
# server. The second runs as one process, so that one RTSP server serves all
# its cases; it shares the library's notification port and the WS-Discovery
# group with the library's own tests when it cannot have a network of its own.
add_executable(onvif_connect_test OnvifConnectTest.cpp RecordingQuillon.cpp)
target_link_libraries(onvif_connect_test PRIVATE tarsk_connectors tarsk_util)
ambrel_add_gtest(onvif_connect_test core)

if(TARGET Quillon)
  add_executable(onvif_connect_emulator_test OnvifConnectEmulatorTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/onvif/soap/onvif_emulator.cpp
    ${PROJECT_SOURCE_DIR}/tests/onvif/rtsp/gst_peer.cpp)
  target_include_directories(onvif_connect_emulator_test PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/onvif/soap ${PROJECT_SOURCE_DIR}/tests/onvif/rtsp)
  target_compile_definitions(onvif_connect_emulator_test PRIVATE
    ONVIF_DEVICE_EMULATOR="${PROJECT_SOURCE_DIR}/tests/peers/onvif_device_emulator.py"
    GST_RTSP_SERVER="${PROJECT_SOURCE_DIR}/tests/peers/gst_rtsp_server.py")
  target_link_libraries(onvif_connect_emulator_test PRIVATE tarsk_connectors tarsk_util
    GTest::gtest GTest::gtest_main)
  add_dependencies(onvif_connect_emulator_test Quillon)
  add_test(NAME onvif_connect_emulator_test COMMAND onvif_connect_emulator_test)
  set_tests_properties(onvif_connect_emulator_test PROPERTIES
    LABELS core RESOURCE_LOCK "quillon_notify_port;onvif_ws_discovery" TIMEOUT 300)
endif()
