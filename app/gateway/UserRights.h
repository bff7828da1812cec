// What the logged-in user may do: the bits of a user's right mask (the rows of
// the rights dialog), which function and which command each bit guards, the
// logged-in user as the core reports it, and the refusal the operator sees
// when a right is missing. Every page asks here; none asks the core itself.
#pragma once

#include "TarskRecords.h"

#include <QCoreApplication>
#include <QString>

// Bit numbers of a user's right mask; the names are the rows of the rights
// dialog, row i for bit i.
enum UserRight {
  RightNone = -1,  // the function or command needs no right bit
  RightMonitorProj = 0,
  RightPlayback = 1,
  RightPTZ = 2,
  RightDeviceConfig = 3,
  RightDeviceManger = 4,
  RightClientLog = 5,
  RightAlarmConfig = 6,
  RightEmap = 7,
  RightClientConfig = 8,
  RightRecord = 9
};

class CUserRights {
  Q_DECLARE_TR_FUNCTIONS(CUserRights)

public:
  static constexpr int kRightCount = 10;  // the rows of the rights dialog

  // The commands outside the function pages that a right guards.
  enum Command {
    ShowPtzPanel,    // the live cell's PTZ button
    ManualRecord,    // the live cell's record button
    RebootDevice,    // device tree and monitor page
    SyncDeviceTime,
    SyncGroupTime,
    RemoveGroup      // removes the group's devices too
  };

  // Who may open a function besides the holders of its right bit.
  enum FunctionRule {
    OpenToAll,           // no right bit
    NeedsRight,          // the right bit of rightOfFunction
    AdministratorOnly,   // the user store's built-in administrator, whatever the mask says
    LocalAccountAndRight // a local account holding the right bit
  };

  // The untranslated text of the rights dialog's row of a bit (translated in
  // the dialog's context); null for a number that is no row.
  static const char* rowText(int bit);

  // The bit a function asks for (RightNone when it asks none) and the rule
  // that decides it.
  static UserRight rightOfFunction(int functionId);
  static FunctionRule ruleOfFunction(int functionId);
  static UserRight rightOfCommand(Command command);

  // Whether the logged-in user holds the bit; RightNone is always held.
  static bool hasRight(UserRight right);
  // Whether the logged-in user may open the function or run the command.
  static bool mayOpenFunction(int functionId);
  static bool mayRun(Command command);
  // mayRun, or the refusal shown and false.
  static bool demand(Command command);
  // The toast "No Power!".
  static void showRefusal();

  // The logged-in user's record; all zero before a login.
  static Tarsk_UserInfo loggedInUser();
  // The logged-in user's name, empty while nobody is logged in.
  static QString loggedInUserName();
  // The logged-in user's account kind: 0 local (also before a login), 1 cloud.
  static int loggedInAccountKind();
  static bool isLocalAccount();
  // Whether the logged-in user is the user store's built-in administrator.
  static bool isAdministrator();
  // The one rule for a user record: a stored user (id above 0) of type 0.
  // The record before a login is all zero, and its type 0 alone would make
  // nobody the administrator.
  static bool isAdministrator(const Tarsk_UserInfo& user);
};
