// A user's record file with the devices assigned to the user.
// Any bytes: loaded, and what the model holds then written back.
#include "fuzz_store_support.h"

#include "store/XmlUserInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz_store::checkSavedByCaller<CXmlUserInfo>(fuzz_store::writeInput("userinfo.xml", data, size), "userinfo.xml");
  return 0;
}
