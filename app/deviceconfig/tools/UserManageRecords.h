// The device's user-management records as the core exchanges them: the whole
// list of authorities, groups and users (read), and the records of the seven
// operations that change it one account or group at a time (saved). Integers
// are 32-bit little-endian, texts zero-terminated in the local 8-bit code page
// inside 32-byte fields, flags one byte. Every field lies at its natural
// alignment, so no packing is needed; the asserts below hold the layout to
// the device's.
#pragma once

#include <QtGlobal>

#include <cstddef>

constexpr int kUserTextWidth = 32;
constexpr int kMostRights = 128;
constexpr int kMostGroups = 50;
constexpr int kMostUsers = 60;

// A group (also the record of adding and deleting a group).
struct _USER_GROUP_INFO {
  qint32 rightCount;
  char memo[kUserTextWidth];
  char groupName[kUserTextWidth];
  char rightNames[kMostRights][kUserTextWidth];
};

// An account (also the record of adding and deleting a user).
struct _USER_INFO {
  qint32 rightCount;
  char rightNames[kMostRights][kUserTextWidth];
  char groupName[kUserTextWidth];
  char memo[kUserTextWidth];
  char userName[kUserTextWidth];
  char password[kUserTextWidth];  // in clear, as the device keeps it
  quint8 reserved;                // the device's own account
  quint8 shareable;
  quint8 filler[2];
};

// Every authority the device knows, its groups and its users.
struct _USER_MANAGE_INFO {
  qint32 rightCount;
  char rightNames[kMostRights][kUserTextWidth];
  qint32 groupCount;
  _USER_GROUP_INFO groups[kMostGroups];
  qint32 userCount;
  _USER_INFO users[kMostUsers];
};

// An account changed: the present name selects it.
struct _CONF_MODIFYUSER {
  char oldUserName[kUserTextWidth];
  _USER_INFO user;
};

// A group changed: the present name selects it.
struct _CONF_MODIFYGROUP {
  char oldGroupName[kUserTextWidth];
  _USER_GROUP_INFO group;
};

// A password changed: the present one as typed, the new one as typed.
struct _CONF_MODIFY_PSW {
  char userName[kUserTextWidth];
  char oldPassword[kUserTextWidth];
  char newPassword[kUserTextWidth];
};

static_assert(sizeof(_USER_GROUP_INFO) == 4164, "group record");
static_assert(offsetof(_USER_GROUP_INFO, memo) == 4 && offsetof(_USER_GROUP_INFO, groupName) == 36 &&
                  offsetof(_USER_GROUP_INFO, rightNames) == 68,
              "group fields");
static_assert(sizeof(_USER_INFO) == 4232, "user record");
static_assert(offsetof(_USER_INFO, groupName) == 4100 && offsetof(_USER_INFO, memo) == 4132 &&
                  offsetof(_USER_INFO, userName) == 4164 && offsetof(_USER_INFO, password) == 4196 &&
                  offsetof(_USER_INFO, reserved) == 4228 && offsetof(_USER_INFO, shareable) == 4229,
              "user fields");
static_assert(sizeof(_USER_MANAGE_INFO) == 466228, "user-management record");
static_assert(offsetof(_USER_MANAGE_INFO, groupCount) == 4100 && offsetof(_USER_MANAGE_INFO, groups) == 4104 &&
                  offsetof(_USER_MANAGE_INFO, userCount) == 212304 && offsetof(_USER_MANAGE_INFO, users) == 212308,
              "user-management fields");
static_assert(sizeof(_CONF_MODIFYUSER) == 4264 && offsetof(_CONF_MODIFYUSER, user) == 32, "modify-user record");
static_assert(sizeof(_CONF_MODIFYGROUP) == 4196 && offsetof(_CONF_MODIFYGROUP, group) == 32, "modify-group record");
static_assert(sizeof(_CONF_MODIFY_PSW) == 96, "password record");
