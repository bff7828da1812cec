// A monitor scheme file of tasks, windows and projects.
// Any bytes: loaded, and written back only when taken in.
#include "fuzz_store_support.h"

#include "store/XMLMonitorScheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz_store::checkSavedInPlace<XMLMonitorScheme>(fuzz_store::writeInput("monitorScheme.xml", data, size), input, "monitorScheme.xml");
  return 0;
}
