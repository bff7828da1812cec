// ambrel_crash_probe MODE REPORTER
// Installs the GUI's crash handler with REPORTER as the report program,
// prints the address of a page it cannot touch, and dies: MODE "gui" writes
// to that page on the main thread, "worker" on a second thread, "abort"
// aborts. Exit code 2 for bad arguments, 3 when the handler could not be
// installed, 4 when it survived.
#include "CrashHandler.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/mman.h>

namespace crash_probe {

void touch(void* page)
{
  *static_cast<volatile char*>(page) = 1;
}

}  // namespace crash_probe

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc != 3)
    return 2;
  if (!CCrashHandler::install(QString::fromLocal8Bit(argv[2])))
    return 3;
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED)
    return 2;
  std::printf("%016llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(page)));
  std::fflush(stdout);
  if (std::strcmp(argv[1], "gui") == 0) {
    crash_probe::touch(page);
  } else if (std::strcmp(argv[1], "worker") == 0) {
    std::thread worker(crash_probe::touch, page);
    worker.join();
  } else if (std::strcmp(argv[1], "abort") == 0) {
    std::abort();
  } else {
    return 2;
  }
  return 4;
}
