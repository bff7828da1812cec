#include "connectors/JovNetLibrary.h"

#include "connectors/SdkLibraryFile.h"

CJovNetLibrary* CJovNetLibrary::GetInstance()
{
  static CJovNetLibrary instance;
  return &instance;
}

JovNetApi CJovNetLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CJovNetLibrary::IsComplete(const JovNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  JOVNET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CJovNetLibrary::Use(const JovNetApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CJovNetLibrary::Load()
{
  void* library = CSdkLibraryFile::Open("libJovNet.so");
  JovNetApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "JovNet_" #member, table.member);
  JOVNET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
