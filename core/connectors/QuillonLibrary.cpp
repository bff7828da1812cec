/*
 * Expands the one list QUILLON_FUNCTIONS twice, to fill the table by name and to check it for null
 * entries, so a function added to the list is both looked up in the library and required by
 * IsComplete.
 */
#include "connectors/QuillonLibrary.h"

CQuillonLibrary* CQuillonLibrary::GetInstance()
{
  static CQuillonLibrary instance;
  return &instance;
}

CQuillonLibrary::CQuillonLibrary() : CSdkFunctionTable("libQuillon.so", &CQuillonLibrary::FillFrom) {}

bool CQuillonLibrary::IsComplete(const QuillonApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  QUILLON_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

QuillonApi CQuillonLibrary::FillFrom(void* library)
{
  QuillonApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "ONVIF_SDK_" #member, table.member);
  QUILLON_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
