// The maker's configuration library as a function table, filled by name from
// libTunebox.so in the program directory; tests may put a table of their own in.
#pragma once

#include "modules/TuneboxApi.h"
#include "util/SdkFunctionTable.h"

class CTuneboxLibrary : public CSdkFunctionTable<TuneboxApi> {
public:
  static CTuneboxLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const TuneboxApi& table);

private:
  CTuneboxLibrary();
  static TuneboxApi FillFrom(void* library);
};
