/*
 * Fills the Hikvision function table by expanding one member list twice: FillFrom, handed to the
 * base class, looks up each name, and IsComplete tests each pointer for null.
 */
#include "connectors/HikNetLibrary.h"

CHikNetLibrary* CHikNetLibrary::GetInstance()
{
  static CHikNetLibrary instance;
  return &instance;
}

CHikNetLibrary::CHikNetLibrary() : CSdkFunctionTable("libHikNet.so", &CHikNetLibrary::FillFrom) {}

bool CHikNetLibrary::IsComplete(const HikNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  HIKNET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

HikNetApi CHikNetLibrary::FillFrom(void* library)
{
  HikNetApi table;
// Logout, for example, is looked up as NET_DVR_Logout.
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "NET_DVR_" #member, table.member);
  HIKNET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}
