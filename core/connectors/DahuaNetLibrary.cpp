#include "connectors/DahuaNetLibrary.h"

#include "connectors/SdkLibraryFile.h"

CDahuaNetLibrary* CDahuaNetLibrary::GetInstance()
{
  static CDahuaNetLibrary instance;
  return &instance;
}

DahuaNetApi CDahuaNetLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CDahuaNetLibrary::IsComplete(const DahuaNetApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  DAHUANET_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CDahuaNetLibrary::Use(const DahuaNetApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CDahuaNetLibrary::Load()
{
  void* library = CSdkLibraryFile::Open("libDahuaNet.so");
  DahuaNetApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "DahuaNet_" #member, table.member);
  DAHUANET_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
