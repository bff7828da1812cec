// The ONVIF library Quillon as a function table, filled by name from
// libQuillon.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/QuillonApi.h"
#include "util/SdkFunctionTable.h"

class CQuillonLibrary : public CSdkFunctionTable<QuillonApi> {
public:
  static CQuillonLibrary* GetInstance();

  // True when every function of the table is there.
  static bool IsComplete(const QuillonApi& table);

private:
  CQuillonLibrary();
  static QuillonApi FillFrom(void* library);
};
