// The decode channel that plays through the player libraries: the maker's
// for kinds 0, 1, 5 and 6, Hikvision's for kind 2, Dahua's for kind 3.
#pragma once

#include "media/DecodeChannel.h"

#include <atomic>

struct VelmoraApi;
struct PlayM4Api;
struct DahuaPlayApi;

class CDecodeSoftChannel final : public CDecodeChannel {
public:
  explicit CDecodeSoftChannel(int port);
  ~CDecodeSoftChannel();

  bool SetWindow(uintptr_t window) override;
  bool SetPlayOption(int option) override;
  bool Reserved2(uintptr_t window, int a, int b, int c, int d) override;
  void DisplayRegion(int, int left, int top, int right, int bottom, int, int, bool enable) override;
  bool open(int, int kind, bool realTime) override;
  bool CloseStream(int) override;
  bool OpenFile(int, int kind, const char* path) override;
  bool CloseFile(int) override;
  bool StartPreview(int) override;
  bool Stop(int, int) override;
  bool InputData(int, const uint8_t* data, int length, int dataType) override;
  bool OpenSound(int) override;
  bool CloseSound(int) override;
  bool CatchPicture(int, const char* path) override;
  bool SetColor(int, int brightness, int contrast, int saturation, int hue) override;
  bool GetColor(int, int* brightness, int* contrast, int* saturation, int* hue) override;
  bool Fast(int) override;
  bool Slow(int) override;
  bool Pause(int, bool pause) override;
  bool SetPlayPos(int, float position) override;
  float GetPlayPos(int) override;
  int64_t GetPlayedTime(int) override;
  bool NextFrame(int) override;
  bool PrevFrame(int) override;
  int PlayerOp24(int, int value) override;
  int PlayerOp25(int) override;
  bool PlayerOp26(int) override;
  bool ResetBuffers(int) override;
  bool PlayerOp28(int) override;
  bool PlayerOp29(int, int queryKind, char* buffer, int size, int* returned) override;
  bool StartRecord(int, const char* path, int option) override;
  bool StopRecord(int) override;
  bool StartRecordToDir(int, const char* path) override;
  bool CloseRecordFile(int) override;
  bool IsRecording() override;
  bool SetVolume(int, int volume) override;
  int GetVolume(int) override;
  bool GetPictureSize(int, int* width, int* height) override;
  int PlayerOp38(int, int value) override;
  bool Reserved39(int, intptr_t a, intptr_t b) override;
  bool SetEndCallback(int, PlayerFileEndCallback callback, void* user) override;
  bool Reserved41(int, DecodeStatusCallback callback, void* user) override;
  void SetPort(int port) override;
  int GetPort() override;
  bool ChangeWindow(int, uintptr_t window, bool keepPaused) override;

  // Copies a stream block into the record file, one block behind.
  void WriteRecordData(const uint8_t* data, int length);

private:
  bool IsMakerStream() const;   // kinds 0, 1: the maker's player for everything
  bool IsMakerFamily() const;   // kinds 0, 1, 5: the maker's stream open and close
  bool IsMakerFile() const;     // kinds 0, 1, 5, 6: the maker's file open, close, play and stop
  const VelmoraApi& Velmora() const;
  const PlayM4Api& PlayM4() const;
  const DahuaPlayApi& Dahua() const;
  void CloseRecordFileLocked();
  bool PlayInWindow();          // the play call of the kind's player, into the stored window
  // Hands a block to the kind's player; false when it refused the block.
  bool FeedPlayer(const uint8_t* data, uint32_t size);
  // A live player whose queue refused a picture, or that is waiting for the
  // next I-frame after one: feeds the block unless it is a picture that
  // needs what the player has not got. Sets or clears m_awaitKeyFrame.
  bool FeedLivePlayer(const uint8_t* data, int length);

  bool m_realTime = false;                  // opened for a live stream
  std::atomic<bool> m_awaitKeyFrame{false}; // live: pictures skipped up to the next I-frame
};
