#pragma once

// The accessible interfaces of our own that screen readers get for some
// widgets in place of Qt's: tables that list their cell widgets
// (CAccessibleTable, CAccessibleCellWidget), graphics views that list the
// controls laid over their picture (CAccessibleGraphicsView) and buttons
// whose every action clicks them (CAccessibleButton).
class CAccessibleFactory {
public:
  // Call once the application object exists, so that ours is asked before
  // Qt's own; a second call changes nothing.
  static void install();
};
