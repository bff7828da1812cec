/*
 * Expands the function list of TuneboxApi.h twice, once to look up each member in the loaded
 * library and once to test that none is null.
 */
#include "modules/TuneboxLibrary.h"

CTuneboxLibrary* CTuneboxLibrary::GetInstance()
{
  static CTuneboxLibrary instance;
  return &instance;
}

CTuneboxLibrary::CTuneboxLibrary() : CSdkFunctionTable("libTunebox.so", &CTuneboxLibrary::FillFrom) {}

bool CTuneboxLibrary::IsComplete(const TuneboxApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  TUNEBOX_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

TuneboxApi CTuneboxLibrary::FillFrom(void* library)
{
  TuneboxApi table;
// The name is joined at compile time: UnInit is looked up as "Tunebox_UnInit".
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "Tunebox_" #member, table.member);
  TUNEBOX_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
