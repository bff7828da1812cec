#include "modules/TuneboxLibrary.h"

#include "connectors/SdkLibraryFile.h"

CTuneboxLibrary* CTuneboxLibrary::GetInstance()
{
  static CTuneboxLibrary instance;
  return &instance;
}

TuneboxApi CTuneboxLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CTuneboxLibrary::IsComplete(const TuneboxApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  TUNEBOX_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CTuneboxLibrary::Use(const TuneboxApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CTuneboxLibrary::Load()
{
  void* library = CSdkLibraryFile::Open("libTunebox.so");
  TuneboxApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "Tunebox_" #member, table.member);
  TUNEBOX_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
