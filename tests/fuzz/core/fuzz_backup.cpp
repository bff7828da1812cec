// backup.xml as the data hub loads it from the user's folder at log-in.
// Any bytes: loaded, and written back only when taken in.
#include "fuzz_store_support.h"

#include "store/XmlBackUpManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz_store::checkSavedInPlace<CXmlBackUpManager>(fuzz_store::writeInput("backup.xml", data, size), input, "backup.xml");
  return 0;
}
