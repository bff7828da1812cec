// A decode channel: hands one window's compressed audio and video to the
// player library that its open kind selects. The interface of every channel;
// CDecodeSoftChannel implements it. Leading unnamed ints are ignored (callers pass 0).
#pragma once

#include "media/PlayerTypes.h"

#include <QMutex>

#include <cstdint>
#include <cstdio>
#include <vector>

// What a channel is opened for; callers pass the device's vendor or a file kind.
enum DecodeOpenKind : int32_t {
  DecodeOpenKind_Maker = 0,
  DecodeOpenKind_Onvif = 1,
  DecodeOpenKind_Hikvision = 2,
  DecodeOpenKind_Dahua = 3,
  DecodeOpenKind_None = 4,
  DecodeOpenKind_RawDump = 5,
  DecodeOpenKind_MakerFile = 6,
};

class CDecodeChannel {
public:
  static constexpr int kPathSize = 256;           // record and file path fields, terminator included
  static constexpr int kHeldBlockSize = 1048576;  // largest stream block a record file expects

  virtual bool SetWindow(uintptr_t window) = 0;
  virtual bool SetPlayOption(int option) = 0;
  virtual bool Reserved2(uintptr_t window, int a, int b, int c, int d) = 0;
  virtual void DisplayRegion(int, int left, int top, int right, int bottom, int, int, bool enable) = 0;
  virtual bool open(int, int kind, bool realTime) = 0;
  virtual bool CloseStream(int) = 0;
  virtual bool OpenFile(int, int kind, const char* path) = 0;
  virtual bool CloseFile(int) = 0;
  virtual bool StartPreview(int) = 0;
  virtual bool Stop(int, int) = 0;
  virtual bool InputData(int, const uint8_t* data, int length, int dataType) = 0;
  virtual bool OpenSound(int) = 0;
  virtual bool CloseSound(int) = 0;
  virtual bool CatchPicture(int, const char* path) = 0;
  virtual bool SetColor(int, int brightness, int contrast, int saturation, int hue) = 0;
  virtual bool GetColor(int, int* brightness, int* contrast, int* saturation, int* hue) = 0;
  virtual bool Fast(int) = 0;
  virtual bool Slow(int) = 0;
  virtual bool Pause(int, bool pause) = 0;
  virtual bool SetPlayPos(int, float position) = 0;
  virtual float GetPlayPos(int) = 0;
  virtual int64_t GetPlayedTime(int) = 0;
  virtual bool NextFrame(int) = 0;
  virtual bool PrevFrame(int) = 0;
  virtual int PlayerOp24(int, int value) = 0;
  virtual int PlayerOp25(int) = 0;
  virtual bool PlayerOp26(int) = 0;
  virtual bool ResetBuffers(int) = 0;
  virtual bool PlayerOp28(int) = 0;
  virtual bool PlayerOp29(int, int queryKind, char* buffer, int size, int* returned) = 0;
  virtual bool StartRecord(int, const char* path, int option) = 0;
  virtual bool StopRecord(int) = 0;
  virtual bool StartRecordToDir(int, const char* path) = 0;
  virtual bool CloseRecordFile(int) = 0;
  virtual bool IsRecording() = 0;
  virtual bool SetVolume(int, int volume) = 0;
  virtual int GetVolume(int) = 0;
  virtual bool GetPictureSize(int, int* width, int* height) = 0;
  virtual int PlayerOp38(int, int value) = 0;
  virtual bool Reserved39(int, intptr_t a, intptr_t b) = 0;
  virtual bool SetEndCallback(int, PlayerFileEndCallback callback, void* user) = 0;
  virtual bool Reserved41(int, DecodeStatusCallback callback, void* user) = 0;
  virtual void SetPort(int port) = 0;
  virtual int GetPort() = 0;
  // The window got a new native handle: stores it and, on an open port, has
  // the player draw there (a play call on a playing port moves its picture
  // and resumes it; keepPaused pauses it again). False for a null handle.
  virtual bool ChangeWindow(int, uintptr_t window, bool keepPaused) = 0;

  // The record file's path; empty when none is open.
  const char* GetRecordPath() const { return m_recordPath; }
  bool IsOpen() const { return m_open; }
  int OpenKind() const { return m_kind; }
  uintptr_t Window() const { return m_window; }

protected:
  explicit CDecodeChannel(int port) : m_port(port) {}
  // Channels are destroyed only as what they were made as (by the manager).
  ~CDecodeChannel() = default;
  CDecodeChannel(const CDecodeChannel&) = delete;
  CDecodeChannel& operator=(const CDecodeChannel&) = delete;

  bool m_open = false;            // a stream or file is open on the port
  int m_kind = 0;                 // DecodeOpenKind of the last open
  int m_port = 0;                 // player port: the channel's index
  uintptr_t m_window = 0;         // where the player draws; 0 for none
  FILE* m_rawDump = nullptr;      // kind-5 recording between StartRecord and StopRecord
  FILE* m_recordFile = nullptr;   // stream copy written by InputData
  char m_recordPath[kPathSize] = {};  // path of m_recordFile; empty when closed
  QMutex m_recordMutex;           // guards m_recordFile, m_recordPath and the held block; taken alone
  std::vector<uint8_t> m_held;    // the last block received while recording; allocated while a file is open
  int m_heldLength = 0;           // its length
};
