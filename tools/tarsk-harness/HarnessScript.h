// Runs the harness's script: one call per line, a verb and its integer
// arguments; "#" starts a comment. Each call prints "<verb> -> <result>";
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
};
