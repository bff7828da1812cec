# The ONVIF connector over libQuillon.so beside the tests, against the ONVIF
# device emulator and GStreamer's RTSP server (its cases over a recording
# Quillon table are in tarsk_connectors_test). It runs as one process, so that
# one RTSP server serves all its cases; it shares the library's notification
# port and the WS-Discovery group with the library's own tests when it cannot
# have a network of its own.
if(TARGET Quillon)
  add_executable(onvif_connect_emulator_test OnvifConnectEmulatorTest.cpp)
  target_link_libraries(onvif_connect_emulator_test PRIVATE tarsk_connectors tarsk_util
    onvif_emulator_peer gst_rtsp_peer)
  add_dependencies(onvif_connect_emulator_test Quillon)
  ambrel_add_gtest(onvif_connect_emulator_test core SINGLE_PROCESS TIMEOUT 300
    RESOURCE_LOCK onvif_ws_discovery)
endif()
