/*
 * Translates between command numbers and words through one table, in which a word's index is its
 * number.
 */
#include "util/ProcessCommand.h"

namespace {

// The words are the peers' own, spelling included.
const char* const kWords[] = {
    "qprocess::start\n", "qprocess::pause\n", "qprocess::resum\n",
    "qprocess::quite\n", "qprocess::restart\n",
};
constexpr int kWordCount = static_cast<int>(sizeof(kWords) / sizeof(kWords[0]));

}  // namespace

QByteArray processCommandText(int command)
{
  if (command < 0 || command >= kWordCount)
    return QByteArray();
  return QByteArray(kWords[command]);
}

bool parseProcessCommand(const QByteArray& word, int& command)
{
  for (int i = 0; i < kWordCount; ++i) {
    // The whole word must match: "qprocess::pause\n" gives 1, but without its line end it is
    // unknown.
    if (word == kWords[i]) {
      command = i;
      return true;
    }
  }
  return false;
}
