// Runs the harness's script: one call per line, a verb and its arguments
// (integers, or texts for the verbs that take them, "-" giving a null text;
// texts hold no spaces); "#" starts a comment. Each call prints "<verb> -> <result>";
// a line it cannot run prints "error: line <n>: <why>" and the script goes on.
#pragma once

#include <istream>
#include <string>
#include <vector>

class CHarnessScript {
public:
  // Runs every line of input; returns the number of lines that failed.
  int Run(std::istream& input);

private:
  bool RunLine(const std::vector<std::string>& words, std::string& why);
  bool Call(const std::string& verb, const std::vector<long long>& args, std::string& why);
  // Reads the arguments of a verb with texts; kinds has "s" or "i" per argument.
  bool RunTextLine(const char* kinds, const std::vector<std::string>& words, std::string& why);
  // The verbs with texts among their arguments: texts[i] is null for "-"
  // and for integer positions, args[i] 0 for text positions.
  bool CallWithTexts(const std::string& verb, const std::vector<const char*>& texts,
                     const std::vector<long long>& args, std::string& why);
};
