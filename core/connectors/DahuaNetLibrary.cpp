/*
 * Fills the table of Dahua SDK functions from the loaded library and checks it for gaps, both by
 * expanding the same function list, with one shared instance created at first use.
 */
#include "connectors/DahuaNetLibrary.h"

CDahuaNetLibrary* CDahuaNetLibrary::GetInstance()
{
  static CDahuaNetLibrary instance;
  return &instance;
}

CDahuaNetLibrary::CDahuaNetLibrary() : CSdkFunctionTable("libDahuaNet.so", &CDahuaNetLibrary::FillFrom) {}

bool CDahuaNetLibrary::IsComplete(const DahuaNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  DAHUANET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

DahuaNetApi CDahuaNetLibrary::FillFrom(void* library)
{
  DahuaNetApi table;
// The Login row looks up "DahuaNet_Login" and fills table.Login, so renaming a member also changes
// the symbol searched for.
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "DahuaNet_" #member, table.member);
  DAHUANET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
