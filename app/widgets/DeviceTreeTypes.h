// The values the device tree's classes share: the page a tree serves, the
// commands of its context menu and where a command came from.
#pragma once

#include <QList>

// The page a device tree serves; it picks the model, the tabs, the menu and
// what each gesture emits.
enum DeviceTreeUsage : int {
  TreeUsageLiveView = 0,
  TreeUsageDeviceRecordSearch = 1,
  TreeUsageLocalRecordSearch = 2,
  TreeUsageAlarmConfig = 3,
  TreeUsageUnused4 = 4,
  TreeUsageUnused5 = 5,
  TreeUsageTourConfig = 6,
  TreeUsageDeviceConfig = 7
};

// The data of each context-menu action.
enum DeviceTreeCommand : int {
  TreeCommandMainStream = 0,
  TreeCommandExtraStream = 1,
  TreeCommandClose = 2,
  TreeCommandOpenAllMain = 3,
  TreeCommandOpenAllSub = 4,
  TreeCommandCloseAll = 5,
  TreeCommandReboot = 8,
  TreeCommandSyncTime = 9,
  TreeCommandRemove = 10,
  TreeCommandTalk = 11,
  TreeCommandConfig = 12,
  TreeCommandSyncGroupTime = 13
};

// What made the tree run a command.
enum Triggered_Source : int { TriggeredByDoubleClick = 0, TriggeredByMenu = 1 };

struct SelectedChannel {
  long deviceId = 0;
  int channel = 0;
};
