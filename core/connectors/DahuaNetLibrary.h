// Dahua's network SDK as a function table, filled by name from
// libDahuaNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/DahuaNetApi.h"
#include "util/SdkFunctionTable.h"

class CDahuaNetLibrary : public CSdkFunctionTable<DahuaNetApi> {
public:
  static CDahuaNetLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const DahuaNetApi& table);

private:
  CDahuaNetLibrary();
  static DahuaNetApi FillFrom(void* library);
};
