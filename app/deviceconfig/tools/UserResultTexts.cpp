/*
 * Turns an operation and the device's integer result into translated text. text() finds the
 * operation's row in kOperations; a result above 0 gives the row's success text, and 0 or below is
 * looked up in the code table that fits the operation, with the row's failure text as the
 * fallback. The tables hold source literals that QT_TRANSLATE_NOOP marks for the context
 * CUserResultTexts, and tr() translates them at each call, so the text follows the language
 * installed at that moment.
 */
#include "UserResultTexts.h"

namespace user_result_texts {

struct SOperationTexts {
  EUserOperation operation;
  const char* success;
  const char* failure;
  bool sharedCodes;  // reads the codes of the shared table below
};

// Rows are found by their operation and not by position, so their order is free. An operation
// needs a row here to get any text.
const SOperationTexts kOperations[] = {
    {EUserOperation::AddUser, QT_TRANSLATE_NOOP("CUserResultTexts", "Add User Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Add User Failed!"), true},
    {EUserOperation::AddGroup, QT_TRANSLATE_NOOP("CUserResultTexts", "Add Group Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Add Group Failed!"), true},
    {EUserOperation::ModifyGroup, QT_TRANSLATE_NOOP("CUserResultTexts", "Modify Group Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Modify Group Failed!"), true},
    {EUserOperation::ModifyUser, QT_TRANSLATE_NOOP("CUserResultTexts", "Modify User Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Modify User Failed!"), true},
    {EUserOperation::ModifyPassword, QT_TRANSLATE_NOOP("CUserResultTexts", "Modify Password Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Modify Password Failed!"), true},
    {EUserOperation::DeleteGroup, QT_TRANSLATE_NOOP("CUserResultTexts", "Delete Group Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Delete Group Failed!"), false},
    {EUserOperation::DeleteUser, QT_TRANSLATE_NOOP("CUserResultTexts", "Delete User Success!"),
     QT_TRANSLATE_NOOP("CUserResultTexts", "Delete User Failed!"), false},
};

struct SCodeText {
  int code;
  const char* text;
};

// The codes every add and modify operation reads.
const SCodeText kSharedCodes[] = {
    {CUserResultTexts::kUnknownError, QT_TRANSLATE_NOOP("CUserResultTexts", "Unknown Error!")},
    {CUserResultTexts::kUserExists, QT_TRANSLATE_NOOP("CUserResultTexts", "The User is Existing!")},
    {CUserResultTexts::kGroupExists, QT_TRANSLATE_NOOP("CUserResultTexts", "This Group is Existing!")},
    {CUserResultTexts::kNoSuchUser, QT_TRANSLATE_NOOP("CUserResultTexts", "The User is not Existing!")},
    {CUserResultTexts::kWrongPassword, QT_TRANSLATE_NOOP("CUserResultTexts", "The Password is Error!")},
    {CUserResultTexts::kReservedUser, QT_TRANSLATE_NOOP("CUserResultTexts", "The User is Reserved!")},
};

// Deleting a group reads codes of its own.
const SCodeText kDeleteGroupCodes[] = {
    {CUserResultTexts::kGroupHasUsers, QT_TRANSLATE_NOOP("CUserResultTexts", "It exists Users in this Group!")},
    {CUserResultTexts::kNoSuchGroup, QT_TRANSLATE_NOOP("CUserResultTexts", "This Group is not existing!")},
};

// N is deduced from the array, so tables of different lengths share this search. nullptr means
// that the code is not listed.
template <size_t N>
const char* codeText(const SCodeText (&codes)[N], int result)
{
  for (const SCodeText& code : codes) {
    if (code.code == result)
      return code.text;
  }
  return nullptr;
}

}  // namespace user_result_texts

QString CUserResultTexts::text(EUserOperation operation, int result)
{
  using namespace user_result_texts;
  for (const SOperationTexts& texts : kOperations) {
    if (texts.operation != operation)
      continue;
    if (result > 0)
      return tr(texts.success);
    // For ModifyUser, -1008 gives "The User is not Existing!"; DeleteUser reads neither table, so
    // the same code gives "Delete User Failed!". A result of 0 is in no table and also ends as the
    // failure text.
    const char* reason = texts.sharedCodes                            ? codeText(kSharedCodes, result)
                         : operation == EUserOperation::DeleteGroup ? codeText(kDeleteGroupCodes, result)
                                                                      : nullptr;
    return tr(reason ? reason : texts.failure);
  }
  // Reached only for an operation without a row.
  return QString();
}
