#include "connectors/KorrinLibrary.h"

#include "util/ProgramDir.h"

#include <dlfcn.h>

#include <QByteArray>

namespace {

const char kLibraryFile[] = "libKorrin.so";

void* openLibrary()
{
  const QByteArray inProgramDir = CProgramDir::FilePath(QLatin1String(kLibraryFile)).toLocal8Bit();
  if (void* handle = dlopen(inProgramDir.constData(), RTLD_NOW | RTLD_LOCAL))
    return handle;
  // $AMBREL_HOME may point elsewhere than the executable's folder, where the
  // build tree puts the library beside the programs.
  const QByteArray beside =
      (CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(kLibraryFile)).toLocal8Bit();
  return dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Fn>
void fill(void* library, const char* name, Fn& slot)
{
  slot = library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace

CKorrinLibrary* CKorrinLibrary::GetInstance()
{
  static CKorrinLibrary instance;
  return &instance;
}

KorrinApi CKorrinLibrary::Table()
{
  QMutexLocker lock(&m_mutex);
  if (!m_loaded) {
    lock.unlock();
    Load();
    lock.relock();
  }
  return m_table;
}

bool CKorrinLibrary::IsComplete(const KorrinApi& table)
{
  bool complete = true;
#define CHECK_MEMBER(result, member, params) complete = complete && table.member != nullptr;
  KORRIN_FUNCTIONS(CHECK_MEMBER)
#undef CHECK_MEMBER
  return complete;
}

void CKorrinLibrary::Use(const KorrinApi& table)
{
  QMutexLocker lock(&m_mutex);
  m_table = table;
  m_loaded = true;
}

void CKorrinLibrary::Load()
{
  // The library stays loaded for the life of the process: connectors keep calling it.
  void* library = openLibrary();
  KorrinApi table;
#define FILL_MEMBER(result, member, params) fill(library, "Korrin_" #member, table.member);
  KORRIN_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  Use(table);
}
