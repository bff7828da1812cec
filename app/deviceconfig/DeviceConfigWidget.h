#pragma once

#include "widgets/DropWidget.h"

class CDeviceTreeView;

// The configuration hub: the device tree, whose current device the
// configuration pages work on.
class CDeviceConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CDeviceConfigWidget(QWidget* parent = nullptr);

  // Makes the device the tree's current item, as a click on it would.
  // False when the tree does not hold the device.
  bool selectDevice(long device);

  CDeviceTreeView* deviceTree() const { return m_deviceTree; }

private:
  CDeviceTreeView* m_deviceTree;
};
