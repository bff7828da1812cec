// The maker's network SDK as a function table, filled by name from
// libKorrin.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/KorrinApi.h"
#include "util/SdkFunctionTable.h"

class CKorrinLibrary : public CSdkFunctionTable<KorrinApi> {
public:
  static CKorrinLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const KorrinApi& table);

private:
  CKorrinLibrary();
  static KorrinApi FillFrom(void* library);
};
