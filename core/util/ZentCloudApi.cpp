/*
 * Loads the cloud client's functions into a table. Lookup and completeness test both expand the
 * ZENTCLOUD_FUNCTIONS list, so an entry added there reaches both.
 */
#include "util/ZentCloudApi.h"

CZentCloudApi* CZentCloudApi::GetInstance()
{
  static CZentCloudApi instance;
  return &instance;
}

CZentCloudApi::CZentCloudApi() : CSdkFunctionTable("libZentCloudClientAPI.so", &CZentCloudApi::FillFrom) {}

bool CZentCloudApi::IsComplete(const ZentCloudApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  ZENTCLOUD_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

ZentCloudApi CZentCloudApi::FillFrom(void* library)
{
  ZentCloudApi table;
// The member name completes the export name: Init is looked up as "ZentCloudClient_Init".
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "ZentCloudClient_" #member, table.member);
  ZENTCLOUD_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
