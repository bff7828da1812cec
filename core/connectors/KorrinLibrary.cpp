/*
 * Expands one list of functions twice, once to look up each name under its Korrin_ prefix and once
 * to test every pointer for null. A single instance, built on first use, holds the table.
 */
#include "connectors/KorrinLibrary.h"

CKorrinLibrary* CKorrinLibrary::GetInstance()
{
  static CKorrinLibrary instance;
  return &instance;
}

CKorrinLibrary::CKorrinLibrary() : CSdkFunctionTable("libKorrin.so", &CKorrinLibrary::FillFrom) {}

bool CKorrinLibrary::IsComplete(const KorrinApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  KORRIN_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

KorrinApi CKorrinLibrary::FillFrom(void* library)
{
  KorrinApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "Korrin_" #member, table.member);
  KORRIN_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
