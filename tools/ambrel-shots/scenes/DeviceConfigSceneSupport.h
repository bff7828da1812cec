// What the scene files of the Device Config page share (DeviceConfigScenes.cpp
// defines them): the hub over the demo recorder and camera, picking a device
// or a channel in its tree, and opening a function's page.
#pragma once

class CConfigPageBase;
class CDeviceConfigWidget;
class QWidget;

namespace device_config_scenes {

struct SHubScene {
  CDeviceConfigWidget* hub;
  int recorder;
  int camera;
};

// Whether the device is logged in, as its tree node shows.
bool connectedInTree(int device);
// The hub over a site of the demo recorder and camera, both logged in.
SHubScene makeHub();
// Picks the recorder (channel -1), or one of its channels, in the tree.
void pick(const SHubScene& scene, int channel);
// Picks a device's node in the tree (a single-channel camera binds channel 0).
void pickDevice(const SHubScene& scene, int device);
// Shows the function's page and waits for its record.
void open(const SHubScene& scene, int functionId, CConfigPageBase* page);
CConfigPageBase* pageOf(const SHubScene& scene, int functionId);
// The page dimmed, as a modal window leaves it, with the window over it.
QWidget* withWindowOver(QWidget* page, QWidget* window);

}  // namespace device_config_scenes
