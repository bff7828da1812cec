// What the operator reads after a change to the device's users and groups:
// one table for every operation and the device's result codes.
#pragma once

#include <QCoreApplication>
#include <QString>

enum class EUserOperation { AddUser, AddGroup, ModifyGroup, ModifyUser, ModifyPassword, DeleteGroup, DeleteUser };

class CUserResultTexts {
  Q_DECLARE_TR_FUNCTIONS(CUserResultTexts)

public:
  // The device's codes for user operations.
  static constexpr int kUnknownError = -1;
  static constexpr int kUserExists = -1006;
  static constexpr int kGroupExists = -1007;
  static constexpr int kNoSuchUser = -1008;
  static constexpr int kWrongPassword = -1009;
  static constexpr int kNoSuchGroup = -1010;
  static constexpr int kReservedUser = -1011;
  static constexpr int kGroupHasUsers = -1013;

  // The toast for the result of the operation: its success text above 0,
  // the device's reason for a known code, else its failure text.
  static QString text(EUserOperation operation, int result);
};
