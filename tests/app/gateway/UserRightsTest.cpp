// Which function and which command needs which bit of a user's right mask,
// and the rows of the rights dialog in bit order, without the core.
#include "gateway/FunctionId.h"
#include "gateway/UserRights.h"
#include "management/UserAuthorityWidget.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

namespace {

// One expected line of the access table. The rule says how access is decided and the right which
// bit it looks at; a rule that needs no bit carries RightNone.
struct FunctionRow {
  int functionId;
  CUserRights::FunctionRule rule;
  UserRight right;
};

// Every id from -1 to 40: the ones not listed are open to everyone.
const FunctionRow kFunctions[] = {
    {FuncMonitor, CUserRights::NeedsRight, RightMonitorProj},
    {FuncMonitorPage1, CUserRights::NeedsRight, RightMonitorProj},
    {FuncMonitorPage2, CUserRights::NeedsRight, RightMonitorProj},
    {FuncMonitorPage3, CUserRights::NeedsRight, RightMonitorProj},
    {FuncMonitorPage4, CUserRights::NeedsRight, RightMonitorProj},
    {FuncDeviceManager, CUserRights::NeedsRight, RightDeviceManger},
    {FuncPlayback, CUserRights::NeedsRight, RightPlayback},
    {FuncRecordSettings, CUserRights::NeedsRight, RightRecord},
    {FuncLog, CUserRights::NeedsRight, RightClientLog},
    // The system configuration shares the log's bit; ClientConfig guards no page of its own.
    {FuncSystemConfig, CUserRights::NeedsRight, RightClientLog},
    {FuncDeviceConfig, CUserRights::NeedsRight, RightDeviceConfig},
    {FuncAlarmConfig, CUserRights::NeedsRight, RightAlarmConfig},
    {FuncUserManager, CUserRights::AdministratorOnly, RightNone},
    {FuncMap, CUserRights::NeedsRight, RightEmap},
    {FuncBackup, CUserRights::LocalAccountAndRight, RightClientConfig},
    {FuncDecoder, CUserRights::NeedsRight, RightDeviceConfig},
    {FuncBatchUpgrade, CUserRights::NeedsRight, RightDeviceConfig},
};

// Gives nullptr for an id that is not listed, which the test below turns into OpenToAll with
// RightNone.
const FunctionRow* rowOf(int functionId)
{
  for (const FunctionRow& row : kFunctions)
    if (row.functionId == functionId)
      return &row;
  return nullptr;
}

}  // namespace

TEST(CUserRights, EveryFunctionNeedsItsBitOrRule)
{
  // The range also covers ids without a row, -1 among them, so a guard added to a function but not
  // to the table above fails here.
  for (int id = -1; id <= 40; ++id) {
    const FunctionRow* row = rowOf(id);
    const CUserRights::FunctionRule rule = row ? row->rule : CUserRights::OpenToAll;
    const UserRight right = row ? row->right : RightNone;
    EXPECT_EQ(CUserRights::ruleOfFunction(id), rule) << "function " << id;
    EXPECT_EQ(CUserRights::rightOfFunction(id), right) << "function " << id;
  }
}

TEST(CUserRights, EveryGuardedCommandNeedsItsBit)
{
  // Several commands share one bit: rebooting and both time syncs all hang on DeviceConfig, so an
  // operator gets or loses the three together.
  const struct {
    CUserRights::Command command;
    UserRight right;
  } commands[] = {
      {CUserRights::ShowPtzPanel, RightPTZ},
      {CUserRights::ManualRecord, RightRecord},
      {CUserRights::RebootDevice, RightDeviceConfig},
      {CUserRights::SyncDeviceTime, RightDeviceConfig},
      {CUserRights::SyncGroupTime, RightDeviceConfig},
      {CUserRights::RemoveGroup, RightDeviceManger},
  };
  for (const auto& c : commands)
    EXPECT_EQ(CUserRights::rightOfCommand(c.command), c.right) << "command " << c.command;
}

TEST(CUserRights, TheBitsAreTheRowsOfTheRightsDialog)
{
  // The position in this list is the bit number in a user's mask. Moving a row would give masks
  // already stored another meaning, so a new right belongs at the end.
  const char* const rows[] = {"MonitorProj", "Playback", "PTZ", "DeviceConfig", "DeviceManger",
                              "ClientLog", "AlarmConfig", "Emap", "ClientConfig", "Record"};
  // The loops below index both arrays up to kRightCount, so a differing count has to stop the test
  // here, before anything is read past the end.
  ASSERT_EQ(int(std::size(rows)), CUserRights::kRightCount);
  const UserRight bits[] = {RightMonitorProj, RightPlayback,    RightPTZ,  RightDeviceConfig, RightDeviceManger,
                            RightClientLog,   RightAlarmConfig, RightEmap, RightClientConfig, RightRecord};
  for (int bit = 0; bit < CUserRights::kRightCount; ++bit) {
    EXPECT_EQ(bits[bit], bit);
    EXPECT_STREQ(CUserRights::rowText(bit), rows[bit]) << "bit " << bit;
  }
  // The first index on either side of the valid range gives nullptr, so a caller has to check
  // before using the text.
  EXPECT_EQ(CUserRights::rowText(-1), nullptr);
  EXPECT_EQ(CUserRights::rowText(CUserRights::kRightCount), nullptr);

  // The dialog shows the same rows, row i for bit i.
  CUserAuthorityWidget dialog;
  // The braces set every field to zero, so only the fields named below differ from an empty
  // record. ID 3 with Type 1 describes an operator, not the administrator.
  Tarsk_UserInfo operatorAccount{};
  operatorAccount.ID = 3;
  operatorAccount.Type = 1;
  operatorAccount.Right = 1 << RightPTZ;
  // The slot is called directly and fills the model; the dialog does not have to be shown for
  // that.
  dialog.onShowUserAuthority(operatorAccount);
  QStandardItemModel* model = dialog.rightsModel();
  ASSERT_EQ(model->rowCount(), CUserRights::kRightCount);
  for (int bit = 0; bit < CUserRights::kRightCount; ++bit) {
    // Column 1 holds the name of the right and column 0 its check box.
    EXPECT_EQ(model->item(bit, 1)->text(), QString::fromLatin1(rows[bit])) << "row " << bit;
    // The mask is 1 << 2, so row 2 is the only one checked; a shift by one row would fail on two
    // rows.
    EXPECT_EQ(model->item(bit, 0)->checkState(), bit == RightPTZ ? Qt::Checked : Qt::Unchecked) << "row " << bit;
  }
}

// Type 0 alone is not enough, because the all-zero record before a login has it too; the id has to
// be nonzero as well. This overload takes the record as an argument, so the rule can be tested
// without a login.
TEST(CUserRights, TheAdministratorIsAStoredUserOfTypeZero)
{
  const struct {
    const char* name;
    int id;
    int type;
    bool administrator;
  } users[] = {
      {"the built-in administrator", 1, 0, true},
      {"an operator", 3, 1, false},
      {"a cloud account", 2, 1, false},
      {"nobody (the record before a login is all zero)", 0, 0, false},
  };
  for (const auto& u : users) {
    Tarsk_UserInfo user{};
    user.ID = u.id;
    user.Type = u.type;
    EXPECT_EQ(CUserRights::isAdministrator(user), u.administrator) << u.name;
  }
}
