// Jovision's network SDK as a function table, filled by name from
// libJovNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/JovNetApi.h"
#include "util/SdkFunctionTable.h"

class CJovNetLibrary : public CSdkFunctionTable<JovNetApi> {
public:
  static CJovNetLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const JovNetApi& table);

private:
  CJovNetLibrary();
  static JovNetApi FillFrom(void* library);
};
