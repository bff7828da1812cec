// Hikvision's network SDK as a function table, filled by name from
// libHikNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/HikNetApi.h"
#include "util/SdkFunctionTable.h"

class CHikNetLibrary : public CSdkFunctionTable<HikNetApi> {
public:
  static CHikNetLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const HikNetApi& table);

private:
  CHikNetLibrary();
  static HikNetApi FillFrom(void* library);
};
