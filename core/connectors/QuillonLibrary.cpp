#include "connectors/QuillonLibrary.h"

#include "connectors/SdkLibraryFile.h"

CQuillonLibrary* CQuillonLibrary::GetInstance()
{
  static CQuillonLibrary instance;
  return &instance;
}

QuillonApi CQuillonLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CQuillonLibrary::IsComplete(const QuillonApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  QUILLON_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CQuillonLibrary::Use(const QuillonApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CQuillonLibrary::Load()
{
  void* library = CSdkLibraryFile::Open("libQuillon.so");
  QuillonApi table;
#define FILL_MEMBER(result, member, params) CSdkLibraryFile::Fill(library, "ONVIF_SDK_" #member, table.member);
  QUILLON_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
