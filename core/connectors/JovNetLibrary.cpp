/*
 * Fills the Jovision function table from one member list: FillFrom, which the base class receives
 * as a function pointer, looks up each name, and IsComplete accepts a table only without null
 * pointers.
 */
#include "connectors/JovNetLibrary.h"

CJovNetLibrary* CJovNetLibrary::GetInstance()
{
  static CJovNetLibrary instance;
  return &instance;
}

CJovNetLibrary::CJovNetLibrary() : CSdkFunctionTable("libJovNet.so", &CJovNetLibrary::FillFrom) {}

bool CJovNetLibrary::IsComplete(const JovNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  JOVNET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

JovNetApi CJovNetLibrary::FillFrom(void* library)
{
  JovNetApi table;
// Disconnect, for example, is looked up as JovNet_Disconnect.
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "JovNet_" #member, table.member);
  JOVNET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
