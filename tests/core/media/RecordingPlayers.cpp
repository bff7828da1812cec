#include "RecordingPlayers.h"

#include "media/PlayerLibrary.h"

#include <cstdio>
#include <sstream>
#include <type_traits>

namespace {

std::string argText(const char* text)
{
  return text ? "\"" + std::string(text) + "\"" : "null";
}

// A char* matches this overload exactly, so a buffer meant for output is not read as text before
// anything has filled it.
std::string argText(char* buffer)
{
  return buffer ? "p" : "null";
}

std::string argText(float value)
{
  char text[32];
  // %g keeps the text short: 1.0 becomes "1" and 0.5 stays "0.5", where std::to_string would give
  // "1.000000".
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

template <typename T>
std::string argText(T value)
{
  // An address differs from run to run, so a pointer shows only whether it is set; a handle of
  // integer type prints in decimal, 0x77 as 119.
  if constexpr (std::is_pointer_v<T>) {
    return value ? "p" : "null";
  } else {
    return std::to_string(value);
  }
}

template <typename... A>
std::string callText(const char* name, A... args)
{
  std::string text = std::string(name) + "(";
  // Set to false after the first argument, so (7, 0) gives "7" and then ",0".
  bool first = true;
  ((text += (first ? "" : ",") + argText(args), first = false), ...);
  return text + ")";
}

// With the name as a template argument each function gets a type and a static Call of its own,
// which fits a plain function pointer.
template <typename Sig, const char* Name>
struct Recorder;

template <typename R, typename... A, const char* Name>
struct Recorder<R(A...), Name> {
  static R Call(A... args)
  {
    RecordingPlayers::Instance().Log(callText(Name, args...));
    // The cast also serves functions returning void, where it drops the number.
    return static_cast<R>(RecordingPlayers::Instance().Result(Name));
  }
};

#define NAME_OF(prefix, member) constexpr char k##prefix##member[] = #prefix "_" #member;
#define VELMORA_NAME(result, member, params) NAME_OF(Velmora, member)
#define PLAYM4_NAME(result, member, params) NAME_OF(PlayM4, member)
#define DAHUA_NAME(result, member, params) NAME_OF(DahuaPlay, member)
VELMORA_FUNCTIONS(VELMORA_NAME)
PLAYM4_FUNCTIONS(PLAYM4_NAME)
DAHUAPLAY_FUNCTIONS(DAHUA_NAME)
#undef DAHUA_NAME
#undef PLAYM4_NAME
#undef VELMORA_NAME
#undef NAME_OF

template <typename Fn>
using Signature = std::remove_pointer_t<Fn>;

int32_t sizeCall(const char* name, int32_t port, int32_t* width, int32_t* height)
{
  RecordingPlayers& players = RecordingPlayers::Instance();
  players.Log(callText(name, port, width, height));
  *width = players.pictureWidth;
  *height = players.pictureHeight;
  return int32_t(players.Result(name));
}

std::string hexBytes(const uint8_t* data, uint32_t length)
{
  std::string text;
  // Room for a space, two digits and the terminator.
  char byte[4];
  for (uint32_t i = 0; data != nullptr && i < length; ++i) {
    std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", data[i]);
    text += byte;
  }
  return text;
}

}  // namespace

RecordingPlayers& RecordingPlayers::Instance()
{
  static RecordingPlayers players;
  return players;
}

RecordingPlayers::RecordingPlayers()
{
#define VELMORA_FILL(result, member, params) \
  velmora.member = &Recorder<Signature<decltype(velmora.member)>, kVelmora##member>::Call;
#define PLAYM4_FILL(result, member, params) \
  playM4.member = &Recorder<Signature<decltype(playM4.member)>, kPlayM4##member>::Call;
#define DAHUA_FILL(result, member, params) \
  dahua.member = &Recorder<Signature<decltype(dahua.member)>, kDahuaPlay##member>::Call;
  // This must run before the assignments below, which replace some of the generic entries.
  VELMORA_FUNCTIONS(VELMORA_FILL)
  PLAYM4_FUNCTIONS(PLAYM4_FILL)
  DAHUAPLAY_FUNCTIONS(DAHUA_FILL)
#undef DAHUA_FILL
#undef PLAYM4_FILL
#undef VELMORA_FILL
  // Calls whose outputs the channel reads.
  velmora.GetPictureSize = [](int32_t port, int32_t* w, int32_t* h) {
    return sizeCall(kVelmoraGetPictureSize, port, w, h);
  };
  dahua.GetPictureSize = [](int32_t port, int32_t* w, int32_t* h) {
    return sizeCall(kDahuaPlayGetPictureSize, port, w, h);
  };
  // The header bytes show whether the channel sent its fixed stream header.
  playM4.OpenStream = [](int32_t port, const uint8_t* header, uint32_t length, uint32_t size) {
    RecordingPlayers& players = RecordingPlayers::Instance();
    players.Log(callText(kPlayM4OpenStream, port, header, length, size) + " [" + hexBytes(header, length) + "]");
    return int32_t(players.Result(kPlayM4OpenStream));
  };
}

void RecordingPlayers::Install()
{
  // Called before the lock is taken, since a recorded call made inside it would need the same
  // non-recursive mutex.
  CPlayerLibrary::GetInstance()->Use(velmora, playM4, dahua);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
  m_results.clear();
}

void RecordingPlayers::Clear()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

std::vector<std::string> RecordingPlayers::Calls() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

void RecordingPlayers::SetResult(const std::string& function, double result)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_results[function] = result;
}

void RecordingPlayers::Log(std::string call)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back(std::move(call));
}

double RecordingPlayers::Result(const std::string& function) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_results.find(function);
  return found == m_results.end() ? 1.0 : found->second;
}
