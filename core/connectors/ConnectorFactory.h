// The process-wide connector of each device vendor.
#pragma once

#include "connectors/SocketInterFace.h"

// The connector of the vendor (DeviceVendor), created on first use; null for
// a vendor that no connector serves. The device type is not read.
ISocketInterFace* GetConnector(int32_t deviceType, int32_t vendor);
// Deletes the connector of vendor 0, 1 or 3 so that the next GetConnector
// creates a new one; any other vendor keeps its connector.
void ReleaseConnector(int32_t vendor);
