// alarmlink.xml as the data hub loads it from the user's folder at log-in.
// Any bytes: loaded, and what the model holds then written back.
#include "fuzz_store_support.h"

#include "store/AlarmLinkModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz_store::checkSavedByCaller<CAlarmLinkModel>(fuzz_store::writeInput("alarmlink.xml", data, size), "alarmlink.xml");
  return 0;
}
