// The drives list file.
// Any bytes: loaded, and what the model holds then written back.
#include "fuzz_store_support.h"

#include "store/DrivesInfoList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz_store::checkSavedByCaller<CDrivesInfoList>(fuzz_store::writeInput("drives.xml", data, size), "drives.xml");
  return 0;
}
