/*
 * Finds a vendor library in one of two directories and looks up its exports by name.
 */
#include "util/SdkLibraryFile.h"

#include "common/ProgramDir.h"

#include <dlfcn.h>

#include <QByteArray>

void* CSdkLibraryFile::Open(const char* fileName)
{
  const QString name = QString::fromLatin1(fileName);
  const QByteArray inProgramDir = CProgramDir::FilePath(name).toLocal8Bit();
  // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
  // symbols from libraries loaded afterwards.
  if (void* handle = dlopen(inProgramDir.constData(), RTLD_NOW | RTLD_LOCAL))
    return handle;
  const QByteArray beside = (CProgramDir::ExecutableDir() + QLatin1Char('/') + name).toLocal8Bit();
  return dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
}

void* CSdkLibraryFile::Symbol(void* library, const char* name)
{
  return library ? dlsym(library, name) : nullptr;
}
