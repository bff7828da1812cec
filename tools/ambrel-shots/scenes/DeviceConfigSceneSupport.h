// What the Device Config scenes share: the hub over the demo recorder and
// camera, both logged in, and the steps that bind a pair and open a page
// as the operator would (defined in DeviceConfigScenes.cpp).
#pragma once

class CConfigPageBase;
class CDeviceConfigWidget;

namespace device_config_scenes {

struct SHubScene {
  CDeviceConfigWidget* hub;
  int recorder;
  int camera;
};

SHubScene makeHub();
// Picks the recorder, or one of its channels, in the tree.
void pick(const SHubScene& scene, int channel);
// Picks a device's node in the tree (a single-channel camera binds channel 0).
void pickDevice(const SHubScene& scene, int device);
// Shows the hub's page of the function and waits for its record.
void open(const SHubScene& scene, int functionId, CConfigPageBase* page);
CConfigPageBase* pageOf(const SHubScene& scene, int functionId);

}  // namespace device_config_scenes
