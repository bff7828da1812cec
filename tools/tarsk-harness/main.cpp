// tarsk-harness [script]: runs a script of calls into libTarskClient (from the
// file, or standard input without one), printing each result and every event,
// and always ends with Tarsk_Client_UnInit. Exit status: 0 when every line
// ran, 1 when a line failed, 2 when the script file cannot be read.
#include <fstream>
#include <iostream>

#include "EventPrinter.h"
#include "HarnessScript.h"
#include "TarskClient.h"
#include "common/EndingThreads.h"

int main(int argc, char** argv)
{
  // The library's threads end on Tarsk_Client_UnInit; the process ends only
  // once they are gone, so that it leaves nothing of theirs behind.
  waitForEndingThreadsAtExit();
  if (argc > 2) {
    std::cerr << "usage: tarsk-harness [script]\n";
    return 2;
  }
  CHarnessScript script;
  int failures = 0;
  if (argc == 2) {
    std::ifstream file(argv[1]);
    if (!file) {
      std::cerr << "tarsk-harness: cannot read " << argv[1] << "\n";
      return 2;
    }
    failures = script.Run(file);
  } else {
    failures = script.Run(std::cin);
  }
  CEventPrinter::PrintLine("exit: uninit -> %d", Tarsk_Client_UnInit());
  return failures == 0 ? 0 : 1;
}
