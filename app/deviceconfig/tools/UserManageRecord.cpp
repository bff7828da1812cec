/*
 * Reads counts, names and rights out of a raw user-management record for the page and its dialogs.
 * Each loop here is bounded by a clamped count, and names are compared as decoded text rather than
 * as bytes. The object holds just a pointer, so the record has to outlive it, and the pointer must
 * not be null when anything but data() is called.
 */
#include "UserManageRecord.h"

#include "gateway/FixedText.h"

#include <algorithm>

namespace user_manage_record {

int clamped(qint32 count, int most)
{
  return std::clamp<qint32>(count, 0, most);
}

}  // namespace user_manage_record

using user_manage_record::clamped;

int CUserManageRecord::rightCount() const
{
  return clamped(m_record->rightCount, kMostRights);
}

// The index is not checked here; callers stay below rightCount().
QString CUserManageRecord::rightName(int right) const
{
  return text(m_record->rightNames[right]);
}

int CUserManageRecord::groupCount() const
{
  return clamped(m_record->groupCount, kMostGroups);
}

int CUserManageRecord::userCount() const
{
  return clamped(m_record->userCount, kMostUsers);
}

int CUserManageRecord::findGroup(const QString& name) const
{
  for (int i = 0; i < groupCount(); ++i) {
    if (text(group(i).groupName) == name)
      return i;
  }
  return -1;
}

// The first match wins if two accounts decode to the same name.
int CUserManageRecord::findUser(const QString& name) const
{
  for (int i = 0; i < userCount(); ++i) {
    if (text(user(i).userName) == name)
      return i;
  }
  return -1;
}

bool CUserManageRecord::knowsRight(const QString& name) const
{
  for (int i = 0; i < rightCount(); ++i) {
    if (rightName(i) == name)
      return true;
  }
  return false;
}

int CUserManageRecord::rightCount(const _USER_GROUP_INFO& group)
{
  return clamped(group.rightCount, kMostRights);
}

int CUserManageRecord::rightCount(const _USER_INFO& user)
{
  return clamped(user.rightCount, kMostRights);
}

QString CUserManageRecord::rightName(const _USER_GROUP_INFO& group, int right)
{
  return text(group.rightNames[right]);
}

bool CUserManageRecord::holdsRight(const _USER_INFO& user, const QString& name)
{
  for (int i = 0; i < rightCount(user); ++i) {
    if (text(user.rightNames[i]) == name)
      return true;
  }
  return false;
}

QString CUserManageRecord::text(const char (&field)[kUserTextWidth])
{
  // The width is passed along so that a field with all 32 bytes in use still ends there.
  return fixedText(field, kUserTextWidth);
}
