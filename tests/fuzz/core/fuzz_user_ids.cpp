// The user-id list file: names, their ids and the next id to give.
// Any bytes: loaded, and what the model holds then written back.
#include "fuzz_store_support.h"

#include "store/XmlUserIdList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz_store::checkSavedByCaller<CXmlUserIdList>(fuzz_store::writeInput("userids.xml", data, size), "userids.xml");
  return 0;
}
