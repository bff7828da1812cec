/*
 * Drives one player port through one of three libraries, Velmora, PlayM4 or the Dahua player,
 * chosen on nearly every call by the kind that the last open stored. The usual path is open or
 * OpenFile, then StartPreview to draw in the stored window, then InputData for each block of a
 * stream; an operation that the kind does not support returns false or 0. InputData feeds the
 * player and also passes the block to the record file, which runs one block behind under its own
 * mutex. Recording by the player itself, through StartRecord, is separate from that file.
 */
#include "media/DecodeSoftChannel.h"

#include "media/PlayerCall.h"
#include "media/PlayerLibrary.h"
#include "media/StreamBlockKind.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace {

using TarskPlayers::call;

// Hikvision's player wants its 40-byte stream header before any data.
const uint8_t kHikStreamHeader[40] = {
  0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20, 0x00, 0x00,
  0x00, 0x00, 0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, 0x80, 0x3E, 0x00, 0x00,
  0x60, 0x01, 0x20, 0x01, 0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};

constexpr uint32_t kStreamBufferSize = 4096000;
constexpr int kBufferCountPlay = 8;

// The length must stay below the field size to leave room for the terminator: 255 characters fit,
// 256 do not. A null path is refused too.
bool fitsPathField(const char* path)
{
  return path != nullptr && std::strlen(path) < static_cast<size_t>(CDecodeChannel::kPathSize);
}

// Creates the one folder level in front of the last "/" when it is missing.
bool ensureParentFolder(const char* path)
{
  const char* slash = std::strrchr(path, '/');
  // A bare file name lies in the current folder and "/name" in the root, so neither needs a folder
  // made.
  if (slash == nullptr || slash == path)
    return true;
  const std::string folder(path, slash);
  if (access(folder.c_str(), F_OK) == 0)
    return true;
  // mkdir makes no parents: for "/a/b/c" it makes "/a/b", and it fails when "/a" is missing too.
  return mkdir(folder.c_str(), 0777) == 0;
}

}  // namespace

CDecodeSoftChannel::CDecodeSoftChannel(int port) : CDecodeChannel(port) {}

CDecodeSoftChannel::~CDecodeSoftChannel()
{
  // Goes through CloseRecordFile so that the block still held in memory reaches the file.
  CloseRecordFile(0);
  if (m_rawDump != nullptr)
    std::fclose(m_rawDump);
}

const VelmoraApi& CDecodeSoftChannel::Velmora() const
{
  return CPlayerLibrary::GetInstance()->Velmora();
}

const PlayM4Api& CDecodeSoftChannel::PlayM4() const
{
  return CPlayerLibrary::GetInstance()->PlayM4();
}

const DahuaPlayApi& CDecodeSoftChannel::Dahua() const
{
  return CPlayerLibrary::GetInstance()->DahuaPlay();
}

// The three tests widen step by step: kinds 0 and 1 here, kind 5 added by IsMakerFamily, kind 6 by
// IsMakerFile. Which one a method uses decides what a kind can do; kind 5, for example, opens and
// plays through Velmora but has no sound control.
bool CDecodeSoftChannel::IsMakerStream() const
{
  return m_kind == DecodeOpenKind_Maker || m_kind == DecodeOpenKind_Onvif;
}

bool CDecodeSoftChannel::IsMakerFamily() const
{
  return IsMakerStream() || m_kind == DecodeOpenKind_RawDump;
}

bool CDecodeSoftChannel::IsMakerFile() const
{
  return IsMakerFamily() || m_kind == DecodeOpenKind_MakerFile;
}

bool CDecodeSoftChannel::SetWindow(uintptr_t window)
{
  // A zero handle is ignored and the earlier window kept, though the answer is still true. The
  // player learns of a new window at the next Play.
  if (window != 0)
    m_window = window;
  return true;
}

// Goes to Velmora whatever kind is open.
bool CDecodeSoftChannel::SetPlayOption(int option)
{
  return call(Velmora().SetPlayOption, m_port, option) != 0;
}

bool CDecodeSoftChannel::Reserved2(uintptr_t, int, int, int, int)
{
  return true;
}

void CDecodeSoftChannel::DisplayRegion(int, int left, int top, int right, int bottom, int, int, bool enable)
{
  // Kind 0 alone has a display region; even kind 1, which shares the player, is left out.
  if (m_kind != DecodeOpenKind_Maker)
    return;
  const PlayerRect rect{left, top, right, bottom};
  // Switching off sends a null rectangle and flag 0, so the four coordinates no longer matter.
  call(Velmora().SetDisplayRegion, m_port, 0, enable ? &rect : nullptr, uintptr_t(0), enable ? 1 : 0);
}

// On a channel that is already open this returns true without calling the player, and the earlier
// realTime choice stays.
bool CDecodeSoftChannel::open(int, int kind, bool realTime)
{
  // Stored before the choice below, because IsMakerFamily reads m_kind and not the argument.
  m_kind = kind;
  if (m_open)
    return true;
  m_realTime = realTime;
  // A refusal in an earlier stream must not make the new one wait for an I-frame.
  m_awaitKeyFrame = false;
  const int mode = realTime ? 0 : 1;
  bool opened = false;
  if (IsMakerFamily()) {
    const uint8_t header = 0;
    opened = call(Velmora().OpenStream, m_port, &header, 1u, kStreamBufferSize) != 0 &&
             call(Velmora().SetStreamOpenMode, m_port, mode) != 0;
  } else if (kind == DecodeOpenKind_Hikvision) {
    opened = call(PlayM4().OpenStream, m_port, kHikStreamHeader, uint32_t(sizeof kHikStreamHeader),
                  kStreamBufferSize) != 0;
    // The result is not used: for this player OpenStream alone decides success.
    call(PlayM4().SetStreamOpenMode, m_port, uint32_t(mode));
  } else if (kind == DecodeOpenKind_Dahua) {
    // Here the mode is set before the stream is opened, while the other two players get it
    // afterwards.
    call(Dahua().SetStreamOpenMode, m_port, mode);
    opened = call(Dahua().OpenStream, m_port, static_cast<const uint8_t*>(nullptr), 0u,
                  kStreamBufferSize) != 0;
  }
  if (opened)
    m_open = true;
  return opened;
}

// Marks the channel closed whatever the player answers. m_kind is kept, since it is what picks the
// library to close. Kind 6 is not handled here, because it is opened as a file and closed by
// CloseFile.
bool CDecodeSoftChannel::CloseStream(int)
{
  m_open = false;
  if (IsMakerFamily())
    return call(Velmora().CloseStream, m_port) != 0;
  if (m_kind == DecodeOpenKind_Hikvision)
    return call(PlayM4().CloseStream, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().CloseStream, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::OpenFile(int, int kind, const char* path)
{
  m_kind = kind;
  // A longer path would be cut to the name of another file; refuse it.
  if (!fitsPathField(path)) {
    // A refused path also marks the channel closed, the same as an open that the player turns
    // down.
    m_open = false;
    return false;
  }
  char copy[kPathSize] = {};
  std::strcpy(copy, path);
  bool opened = false;
  if (IsMakerFile()) {
    call(Velmora().SetIndexCallback, m_port, VelmoraIndexCallback(nullptr), static_cast<void*>(this));
    opened = call(Velmora().OpenFile, m_port, static_cast<const char*>(copy)) != 0;
  } else if (kind == DecodeOpenKind_Hikvision) {
    opened = call(PlayM4().OpenFile, m_port, static_cast<const char*>(copy)) != 0;
  } else if (kind == DecodeOpenKind_Dahua) {
    // A lambda without captures converts to a plain function pointer; this one ignores the index
    // report. It is registered before the file is opened.
    const DahuaIndexCallback ignoreIndex = [](int32_t, void*, intptr_t) {};
    call(Dahua().SetIndexCallback, m_port, ignoreIndex, static_cast<void*>(this));
    opened = call(Dahua().OpenFile, m_port, static_cast<const char*>(copy)) != 0;
  }
  // Takes the outcome either way, unlike open, so a failed OpenFile clears the flag.
  m_open = opened;
  return opened;
}

bool CDecodeSoftChannel::CloseFile(int)
{
  m_open = false;
  if (IsMakerFile())
    return call(Velmora().CloseFile, m_port) != 0;
  if (m_kind == DecodeOpenKind_Hikvision)
    return call(PlayM4().CloseFile, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().CloseFile, m_port) != 0;
  return false;
}

// The Velmora kinds get their buffer count before Play, and a failed Play logs the player's last
// error. The other kinds go straight to PlayInWindow.
bool CDecodeSoftChannel::StartPreview(int)
{
  if (IsMakerFile()) {
    call(Velmora().SetBufferCount, m_port, kBufferCountPlay);
    const bool played = PlayInWindow();
    if (!played)
      qDebug("Velmora_Play:%d", call(Velmora().GetLastError, m_port));
    return played;
  }
  return PlayInWindow();
}

// The bare play call shared by StartPreview and ChangeWindow. Keeping the buffer count out of it
// lets a window change move the picture without setting that count again.
bool CDecodeSoftChannel::PlayInWindow()
{
  if (IsMakerFile())
    return call(Velmora().Play, m_port, m_window) != 0;
  if (m_kind == DecodeOpenKind_Hikvision)
    return call(PlayM4().Play, m_port, m_window) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().Play, m_port, m_window) != 0;
  return false;
}

bool CDecodeSoftChannel::ChangeWindow(int, uintptr_t window, bool keepPaused)
{
  if (window == 0)
    return false;
  m_window = window;
  // Nothing to move yet: the stored handle is used by the next StartPreview.
  if (!m_open)
    return true;
  const bool moved = PlayInWindow();
  // Play resumes a paused picture, so the pause has to come after it. The result of Pause is
  // dropped, and true means that the picture moved.
  if (moved && keepPaused)
    Pause(0, true);
  return moved;
}

// Leaves m_open set: playing ends but the stream or file stays open, so StartPreview can start it
// again. SwapChannels in the manager depends on this.
bool CDecodeSoftChannel::Stop(int, int)
{
  if (IsMakerFile())
    return call(Velmora().Stop, m_port) != 0;
  if (m_kind == DecodeOpenKind_Hikvision)
    return call(PlayM4().Stop, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().Stop, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::InputData(int, const uint8_t* data, int length, int)
{
  // The result tells what the player took and says nothing about the record file.
  const bool fed = m_realTime ? FeedLivePlayer(data, length) : FeedPlayer(data, length > 0 ? uint32_t(length) : 0u);
  // The record file is a copy of the stream, whatever the player took.
  WriteRecordData(data, length);
  return fed;
}

// Kinds 5 and 6 have no branch here, so a block for them returns false without reaching a player.
bool CDecodeSoftChannel::FeedPlayer(const uint8_t* data, uint32_t size)
{
  if (IsMakerStream())
    return call(Velmora().InputData, m_port, data, size) != 0;
  if (m_kind == DecodeOpenKind_Hikvision)
    return call(PlayM4().InputData, m_port, data, size) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().InputData, m_port, data, size) != 0;
  return false;
}

// A live player refuses a block when its queue is full. The pictures after a
// refused one refer to it, so the player would show them broken up until the
// next I-frame: they are not handed over at all, and the player picks up
// again, whole, at that I-frame. Sound and stream headers go on as they come.
// The kinds are read only after a refusal and while waiting, so a stream
// that the player keeps up with costs nothing more.
bool CDecodeSoftChannel::FeedLivePlayer(const uint8_t* data, int length)
{
  const uint32_t size = length > 0 ? uint32_t(length) : 0u;
  // Tells StreamBlockKind which framing to expect: the private one for kinds 0 and 1, otherwise
  // the other.
  const bool privateFrames = IsMakerStream();
  // For I1 P1 P2 P3 I2 with P2 refused, P3 is dropped here unseen by the player, I2 is fed, and
  // the wait ends if I2 is taken.
  if (m_awaitKeyFrame) {
    const EStreamBlockKind kind = StreamBlockKind(privateFrames, data, length);
    if (kind == EStreamBlockKind::DependentFrame)
      return false;
    const bool fed = FeedPlayer(data, size);
    // An I-frame that is refused as well keeps the wait going until a later one is accepted.
    if (kind == EStreamBlockKind::KeyFrame && fed)
      m_awaitKeyFrame = false;
    return fed;
  }
  if (FeedPlayer(data, size))
    return true;
  // A refused I-frame starts the wait too, since the pictures after it need it. A refused block of
  // sound or headers does not, as no picture refers to it.
  if (StreamBlockKind(privateFrames, data, length) != EStreamBlockKind::Other)
    m_awaitKeyFrame = true;
  return false;
}

// A Hikvision channel gets false: PlayM4 serves opening, playing, feeding, stopping and closing,
// but not sound or the controls further down.
bool CDecodeSoftChannel::OpenSound(int)
{
  if (IsMakerStream())
    return call(Velmora().PlaySound, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().PlaySound, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::CloseSound(int)
{
  if (IsMakerStream())
    return call(Velmora().StopSound, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().StopSound, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::CatchPicture(int, const char* path)
{
  // Uses the wider test, so kind 5 can take a picture although it has no sound or colour control.
  if (IsMakerFamily())
    return call(Velmora().CatchPicture, m_port, path, 0) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().CatchPicture, m_port, path) != 0;
  return false;
}

bool CDecodeSoftChannel::SetColor(int, int brightness, int contrast, int saturation, int hue)
{
  if (IsMakerStream())
    return call(Velmora().SetColor, m_port, 0, brightness, contrast, saturation, hue) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().SetColor, m_port, 0, brightness, contrast, saturation, hue) != 0;
  return false;
}

bool CDecodeSoftChannel::GetColor(int, int* brightness, int* contrast, int* saturation, int* hue)
{
  if (IsMakerStream())
    return call(Velmora().GetColor, m_port, 0, brightness, contrast, saturation, hue) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().GetColor, m_port, 0, brightness, contrast, saturation, hue) != 0;
  return false;
}

bool CDecodeSoftChannel::Fast(int)
{
  if (IsMakerStream())
    return call(Velmora().Fast, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().Fast, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::Slow(int)
{
  if (IsMakerStream())
    return call(Velmora().Slow, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().Slow, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::Pause(int, bool pause)
{
  if (IsMakerStream()) {
    const bool paused = call(Velmora().Pause, m_port, pause ? 1 : 0) != 0;
    // Resuming Velmora takes a Play call after the unpause, with window 0 in place of m_window.
    // The answer returned is that of Pause alone.
    if (!pause)
      call(Velmora().Play, m_port, uintptr_t(0));
    return paused;
  }
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().Pause, m_port, pause ? 1 : 0) != 0;
  return false;
}

bool CDecodeSoftChannel::SetPlayPos(int, float position)
{
  if (IsMakerStream())
    return call(Velmora().SetPlayPos, m_port, position) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().SetPlayPos, m_port, position) != 0;
  return false;
}

float CDecodeSoftChannel::GetPlayPos(int)
{
  if (IsMakerStream())
    return call(Velmora().GetPlayPos, m_port);
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().GetPlayPos, m_port);
  return 0.0f;
}

// Velmora alone gives a time; a Dahua channel returns 0. PlayerOp29 reads the same value as
// seconds since 1970.
int64_t CDecodeSoftChannel::GetPlayedTime(int)
{
  if (IsMakerStream())
    return int64_t(call(Velmora().GetPlayedTime, m_port));
  return 0;
}

bool CDecodeSoftChannel::NextFrame(int)
{
  if (IsMakerStream())
    return call(Velmora().OneByOne, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().OneByOne, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::PrevFrame(int)
{
  if (IsMakerStream())
    return call(Velmora().OneByOneBack, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().OneByOneBack, m_port) != 0;
  return false;
}

// Sets the player's current frame number, which PlayerOp25 reads back. A kind without support
// gives 0, which cannot be told from a player's own 0.
int CDecodeSoftChannel::PlayerOp24(int, int value)
{
  if (IsMakerStream())
    return call(Velmora().SetCurrentFrameNum, m_port, value);
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().SetCurrentFrameNum, m_port, value);
  return 0;
}

int CDecodeSoftChannel::PlayerOp25(int)
{
  if (IsMakerStream())
    return call(Velmora().GetCurrentFrameNum, m_port);
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().GetCurrentFrameNum, m_port);
  return 0;
}

bool CDecodeSoftChannel::PlayerOp26(int)
{
  if (IsMakerStream())
    return call(Velmora().RefreshPlay, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().RefreshPlay, m_port) != 0;
  return false;
}

bool CDecodeSoftChannel::ResetBuffers(int)
{
  if (IsMakerStream()) {
    // Buffer 3 is reset first, then buffer 1. Each result is kept in its own variable so that the
    // second reset runs even when the first fails.
    const bool first = call(Velmora().ResetBuffer, m_port, 3) != 0;
    const bool second = call(Velmora().ResetBuffer, m_port, 1) != 0;
    return first && second;
  }
  if (m_kind == DecodeOpenKind_Dahua) {
    const bool first = call(Dahua().ResetBuffer, m_port, 3) != 0;
    const bool second = call(Dahua().ResetBuffer, m_port, 1) != 0;
    return first && second;
  }
  return false;
}

// Reduces the key frame count to yes or no: a count of 12 gives true and 0 gives false.
bool CDecodeSoftChannel::PlayerOp28(int)
{
  if (IsMakerStream())
    return call(Velmora().GetKeyFrameCount, m_port) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().GetKeyFrameCount, m_port) != 0;
  return false;
}

// Answers query kind 1 alone, the time of the picture being shown. The Dahua player fills the
// buffer itself, while for kinds 0 and 1 the answer is built here from the played time.
bool CDecodeSoftChannel::PlayerOp29(int, int queryKind, char* buffer, int size, int* returned)
{
  if (m_kind == DecodeOpenKind_Dahua) {
    if (queryKind != 1)
      return false;
    return call(Dahua().QueryInfo, m_port, 1, buffer, size, returned) != 0;
  }
  if (!IsMakerStream() || queryKind != 1)
    return false;
  // Set before the buffer is checked, so a caller whose buffer is missing or too small still
  // learns the size it needs.
  if (returned != nullptr)
    *returned = int(sizeof(PlayerPictureTime));
  if (buffer == nullptr || size < int(sizeof(PlayerPictureTime)))
    return false;
  // The same six fields that the readers of this query take, nothing between them.
  const time_t played = time_t(call(Velmora().GetPlayedTime, m_port));
  struct tm local {};
  if (localtime_r(&played, &local) == nullptr)
    return false;
  // struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024
  // and 1.
  const PlayerPictureTime picture{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min, local.tm_sec};
  // Copied as bytes, because a char buffer need not be aligned for the struct.
  std::memcpy(buffer, &picture, sizeof picture);
  return true;
}

bool CDecodeSoftChannel::StartRecord(int, const char* path, int option)
{
  if (!m_open)
    return false;
  if (IsMakerStream())
    return call(Velmora().StartRecord, m_port, path, option) != 0;
  if (m_kind == DecodeOpenKind_RawDump) {
    // A second start is refused: opening again would overwrite the handle of the file still open
    // and leak it.
    if (m_rawDump != nullptr || path == nullptr)
      return false;
    m_rawDump = std::fopen(path, "wb");
    return m_rawDump != nullptr;
  }
  if (m_kind == DecodeOpenKind_Dahua) {
    // The Dahua player gets the path in the local 8-bit encoding, converted from UTF-8. The named
    // variable keeps those bytes alive until the call returns.
    const QByteArray local = QString::fromUtf8(path).toLocal8Bit();
    return call(Dahua().StartRecord, m_port, local.constData(), option) != 0;
  }
  return false;
}

// Does not ask for an open channel as StartRecord does, so a recording can still be ended after
// CloseStream, which leaves m_kind as it was.
bool CDecodeSoftChannel::StopRecord(int)
{
  if (IsMakerStream())
    return call(Velmora().StopRecord, m_port) != 0;
  if (m_kind == DecodeOpenKind_RawDump) {
    if (m_rawDump == nullptr)
      return false;
    std::fclose(m_rawDump);
    m_rawDump = nullptr;
    return true;
  }
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().StopRecord, m_port) != 0;
  return false;
}

// Despite the name, path is that of the file itself; the folder in front of it is made when
// missing.
bool CDecodeSoftChannel::StartRecordToDir(int, const char* path)
{
  // A longer path would be cut to the name of another file; refuse it.
  if (!fitsPathField(path))
    return false;
  if (!ensureParentFolder(path))
    return false;
  QMutexLocker lock(&m_recordMutex);
  // A call while a file is open closes that file and returns false, and the new path is not
  // opened.
  if (m_recordFile != nullptr) {
    CloseRecordFileLocked();
    return false;
  }
  // Append mode: a file already at this path is extended, not emptied.
  m_recordFile = std::fopen(path, "ab+");
  if (m_recordFile != nullptr) {
    // Fits the field, because fitsPathField has checked the length above.
    std::strcpy(m_recordPath, path);
    // A new file starts with nothing held: no block of an earlier file lands in it.
    m_held.assign(size_t(kHeldBlockSize), 0);
    m_heldLength = 0;
  }
  return m_recordFile != nullptr;
}

bool CDecodeSoftChannel::CloseRecordFile(int)
{
  QMutexLocker lock(&m_recordMutex);
  if (m_recordFile == nullptr)
    return false;
  CloseRecordFileLocked();
  return true;
}

// The caller holds m_recordMutex and has checked that m_recordFile is open. Kept apart from
// CloseRecordFile because StartRecordToDir closes a file while it already holds the lock, which
// cannot be taken twice.
void CDecodeSoftChannel::CloseRecordFileLocked()
{
  // The last block belongs to this file; without this write it would be lost.
  if (m_heldLength > 0)
    std::fwrite(m_held.data(), size_t(m_heldLength), 1, m_recordFile);
  std::fflush(m_recordFile);
  std::fclose(m_recordFile);
  m_recordFile = nullptr;
  m_recordPath[0] = '\0';
  m_heldLength = 0;
  // Swapping with an empty vector gives the memory back; clear() would keep the megabyte reserved.
  std::vector<uint8_t>().swap(m_held);
}

bool CDecodeSoftChannel::IsRecording()
{
  QMutexLocker lock(&m_recordMutex);
  return m_recordFile != nullptr;
}

// Holds the newest block and writes the one before it. For blocks A, B, C: A is held, B's arrival
// writes A, C's arrival writes B, and closing the file writes C.
void CDecodeSoftChannel::WriteRecordData(const uint8_t* data, int length)
{
  if (data == nullptr || length <= 0)
    return;
  QMutexLocker lock(&m_recordMutex);
  if (m_recordFile == nullptr)
    return;
  // Must come before the copy below, which overwrites the held block.
  if (m_heldLength > 0)
    std::fwrite(m_held.data(), size_t(m_heldLength), 1, m_recordFile);
  // A block above the usual size still fits: the hold grows rather than overflows.
  if (size_t(length) > m_held.size())
    m_held.resize(size_t(length));
  std::memcpy(m_held.data(), data, size_t(length));
  m_heldLength = length;
}

bool CDecodeSoftChannel::SetVolume(int, int volume)
{
  // Clamped before narrowing, since a plain cast to 16 bits would turn 65536 into 0, silence. So
  // 70000 becomes 65535 and -5 becomes 0.
  const uint16_t level = uint16_t(volume < 0 ? 0 : (volume > 65535 ? 65535 : volume));
  if (IsMakerStream())
    return call(Velmora().SetVolume, m_port, level) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().SetVolume, m_port, level) != 0;
  return false;
}

int CDecodeSoftChannel::GetVolume(int)
{
  // Keeps the low 16 bits, so the result lies in the 0..65535 range that SetVolume sends.
  if (IsMakerStream())
    return call(Velmora().GetVolume, m_port) & 0xFFFF;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().GetVolume, m_port) & 0xFFFF;
  return 0;
}

// Works for kinds 0 and 3. For these both outputs are written even when the player fails, starting
// from 0; for other kinds they are left untouched.
bool CDecodeSoftChannel::GetPictureSize(int, int* width, int* height)
{
  if (width == nullptr || height == nullptr)
    return false;
  int32_t w = 0;
  int32_t h = 0;
  bool known = false;
  if (m_kind == DecodeOpenKind_Maker)
    known = call(Velmora().GetPictureSize, m_port, &w, &h) != 0;
  else if (m_kind == DecodeOpenKind_Dahua)
    known = call(Dahua().GetPictureSize, m_port, &w, &h) != 0;
  else
    return false;
  *width = w;
  *height = h;
  return known;
}

int CDecodeSoftChannel::PlayerOp38(int, int value)
{
  const int result = call(Velmora().SeekKeyFrame, m_port, value);
  call(Velmora().GetLastError, m_port);
  return result;
}

bool CDecodeSoftChannel::Reserved39(int, intptr_t, intptr_t)
{
  return false;
}

// The library is picked by the current kind, so open the channel first: before any open m_kind is
// 0 and the callback goes to Velmora.
bool CDecodeSoftChannel::SetEndCallback(int, PlayerFileEndCallback callback, void* user)
{
  if (IsMakerStream())
    return call(Velmora().SetFileEndCallback, m_port, callback, user) != 0;
  if (m_kind == DecodeOpenKind_Dahua)
    return call(Dahua().SetFileEndCallback, m_port, callback, user) != 0;
  return false;
}

bool CDecodeSoftChannel::Reserved41(int, DecodeStatusCallback, void*)
{
  return true;
}

// Changes the number alone. Nothing is stopped or closed on the old port, and later calls go to
// the new one.
void CDecodeSoftChannel::SetPort(int port)
{
  m_port = port;
}

int CDecodeSoftChannel::GetPort()
{
  return m_port;
}
