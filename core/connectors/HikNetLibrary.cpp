#include "connectors/HikNetLibrary.h"

#include "connectors/SdkLibraryFile.h"

CHikNetLibrary* CHikNetLibrary::GetInstance()
{
  static CHikNetLibrary instance;
  return &instance;
}

HikNetApi CHikNetLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CHikNetLibrary::IsComplete(const HikNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  HIKNET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CHikNetLibrary::Use(const HikNetApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CHikNetLibrary::Load()
{
  void* library = CSdkLibraryFile::Open("libHikNet.so");
  HikNetApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "NET_DVR_" #member, table.member);
  HIKNET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
