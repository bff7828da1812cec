#include "media/PlayerLibrary.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QString>

namespace {

// The folder of the module this code lives in, so that the players are found
// beside the core whether it is a shared library or linked into a program.
QString ownFolder()
{
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr)
    return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

void* openLibrary(const char* fileName)
{
  const QString folder = ownFolder();
  if (!folder.isEmpty()) {
    const QByteArray beside = (folder + "/" + fileName).toLocal8Bit();
    if (void* handle = dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL))
      return handle;
  }
  return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

template <typename Fn>
void fill(void* library, const char* name, Fn& slot)
{
  slot = library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace

CPlayerLibrary* CPlayerLibrary::GetInstance()
{
  static CPlayerLibrary instance;
  return &instance;
}

const VelmoraApi& CPlayerLibrary::Velmora()
{
  LoadOnce();
  return m_velmora;
}

const PlayM4Api& CPlayerLibrary::PlayM4()
{
  LoadOnce();
  return m_playM4;
}

const DahuaPlayApi& CPlayerLibrary::DahuaPlay()
{
  LoadOnce();
  return m_dahua;
}

void CPlayerLibrary::Use(const VelmoraApi& velmora, const PlayM4Api& playM4, const DahuaPlayApi& dahua)
{
  QMutexLocker lock(&m_mutex);
  m_velmora = velmora;
  m_playM4 = playM4;
  m_dahua = dahua;
  m_loaded = true;
}

void CPlayerLibrary::LoadOnce()
{
  QMutexLocker lock(&m_mutex);
  if (m_loaded)
    return;
  lock.unlock();
  Load();
}

void CPlayerLibrary::Load()
{
  // Libraries stay loaded for the life of the process: channels keep calling them.
  void* velmora = openLibrary("libVelmora.so");
  void* playM4 = openLibrary("libPlayM4.so");
  void* dahua = openLibrary("libDahuaPlay.so");
  VelmoraApi v;
  PlayM4Api h;
  DahuaPlayApi d;
#define FILL_VELMORA(result, member, params) fill(velmora, "Velmora_" #member, v.member);
#define FILL_PLAYM4(result, member, params) fill(playM4, "PlayM4_" #member, h.member);
#define FILL_DAHUA(result, member, params) fill(dahua, "DahuaPlay_" #member, d.member);
  VELMORA_FUNCTIONS(FILL_VELMORA)
  PLAYM4_FUNCTIONS(FILL_PLAYM4)
  DAHUAPLAY_FUNCTIONS(FILL_DAHUA)
#undef FILL_VELMORA
#undef FILL_PLAYM4
#undef FILL_DAHUA
  Use(v, h, d);
}
