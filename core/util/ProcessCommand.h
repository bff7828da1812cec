// The command words a controlling process writes to a child process's input,
// and their numbers: 0 start, 1 pause, 2 resume, 3 quit, 4 restart.
#pragma once

#include <QByteArray>

// The word of a command number, line end included; empty for an unknown one.
QByteArray processCommandText(int command);
// Sets command to the number of a word; an unknown word leaves it unchanged.
// True when the word was known.
bool parseProcessCommand(const QByteArray& word, int& command);
