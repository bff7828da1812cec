#include "util/ZentCloudApi.h"

#include "util/ProgramDir.h"

#include <dlfcn.h>

#include <QByteArray>

namespace {

const char kLibraryFile[] = "libZentCloudClientAPI.so";

void* openLibrary()
{
  const QByteArray inProgramDir = CProgramDir::FilePath(QLatin1String(kLibraryFile)).toLocal8Bit();
  if (void* handle = dlopen(inProgramDir.constData(), RTLD_NOW | RTLD_LOCAL))
    return handle;
  // $AMBREL_HOME may point elsewhere than the executable's folder, where the
  // build tree puts the library beside the programs.
  const QByteArray beside = (CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(kLibraryFile)).toLocal8Bit();
  return dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Fn>
void fill(void* library, const char* name, Fn& slot)
{
  slot = library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace

CZentCloudApi* CZentCloudApi::GetInstance()
{
  static CZentCloudApi instance;
  return &instance;
}

ZentCloudApi CZentCloudApi::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CZentCloudApi::IsComplete(const ZentCloudApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  ZENTCLOUD_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CZentCloudApi::Use(const ZentCloudApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CZentCloudApi::Load()
{
  // The library stays loaded for the life of the process: the table points into it.
  void* library = openLibrary();
  ZentCloudApi table;
#define FILL_MEMBER(result, member, params) fill(library, "ZentCloudClient_" #member, table.member);
  ZENTCLOUD_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
