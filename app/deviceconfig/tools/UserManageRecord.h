// A read-only view of a user-management record that never leaves it: the
// device's counts index fixed arrays, so every count is clamped to its array
// (a hostile or broken record with -1 or 61 users reads as 0 or 60), and
// every text is read up to its field's end when no zero ends it.
#pragma once

#include "UserManageRecords.h"

#include <QString>

class CUserManageRecord {
public:
  explicit CUserManageRecord(const _USER_MANAGE_INFO* record) : m_record(record) {}

  const _USER_MANAGE_INFO* data() const { return m_record; }

  // The device's authorities.
  int rightCount() const;
  QString rightName(int right) const;
  int groupCount() const;
  const _USER_GROUP_INFO& group(int index) const { return m_record->groups[index]; }
  int userCount() const;
  const _USER_INFO& user(int index) const { return m_record->users[index]; }

  // The index of the group or user of that name; -1 for none.
  int findGroup(const QString& name) const;
  int findUser(const QString& name) const;
  // Whether the device's list of authorities holds the name.
  bool knowsRight(const QString& name) const;

  // The same for one group or user.
  static int rightCount(const _USER_GROUP_INFO& group);
  static int rightCount(const _USER_INFO& user);
  static QString rightName(const _USER_GROUP_INFO& group, int right);
  static bool holdsRight(const _USER_INFO& user, const QString& name);

  // A 32-byte text field of the record.
  static QString text(const char (&field)[kUserTextWidth]);

private:
  const _USER_MANAGE_INFO* m_record;
};
