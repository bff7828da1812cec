#pragma once
// One player port: a bounded input queue, a decode thread with libavcodec,
// the last picture for captures, pacing, sound and local recording. Ports
// are reached through CPlayerCore by number.
//
// Every call may come from any thread and none blocks on decoding:
// InputData only queues, Stop returns after the port's thread and any
// callback in flight have finished.

#include "PlayerTypes.h"

#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPlayerPortPrivate;

class CPlayerPort {
public:
    explicit CPlayerPort(int number);
    ~CPlayerPort();
    CPlayerPort(const CPlayerPort&) = delete;
    CPlayerPort& operator=(const CPlayerPort&) = delete;

    int Number() const;

    // --- stream and file
    // Opens the port for InputData. queueLimitBytes bounds the queued input
    // (the queue grows on demand up to it).
    bool OpenStream(size_t queueLimitBytes);
    bool CloseStream();
    bool SetPlayMode(EPlayMode mode);
    // Opens a raw Annex-B file (H.264 or H.265) for paced play.
    bool OpenFile(const std::string& path);
    // Opens already split content for paced play (a player library that
    // reads its own file framing hands the units over here).
    bool OpenUnits(const std::string& name, const std::vector<std::vector<uint8_t>>& videoUnits,
                   const std::vector<int64_t>& absoluteTimesMs, int frameRate);
    bool CloseFile();
    bool IsOpen() const;

    // Queues input; false at once when the queue cannot take it (or the port
    // is not open). Never blocks.
    bool InputData(const uint8_t* data, size_t length, const SInputInfo& info = {});
    // Drops queued input (and, for a file, nothing else).
    bool ResetBuffer();
    size_t QueuedBytes() const;   // accepted input not yet fully taken in by the decode thread

    // --- play
    // Starts the decode thread; window 0 only decodes. Pictures are drawn at
    // the size the window's widget has.
    bool Play(WId window);
    bool Stop();
    bool IsPlaying() const;
    // A playing port moves its picture to the new window at once (the kept
    // picture is shown there again) and the old window stops showing it.
    bool SetWindow(WId window);
    WId Window() const;

    // Speed level -4..4 (each step doubles or halves); paced modes only.
    bool Faster();
    bool Slower();
    bool SetSpeedLevel(int level);
    int SpeedLevel() const;
    bool Pause(bool pause);
    bool IsPaused() const;
    // One picture forward/back; pauses the port.
    bool StepForward();
    bool StepBack();
    // File: position 0..1 of the units, and by I-frame index.
    bool SetPosition(float position);
    float Position() const;
    bool SeekKeyFrame(int keyFrameIndex);
    int KeyFrameCount() const;
    int CurrentFrameIndex() const;   // file: index of the shown picture; -1 before the first
    int FrameCount() const;          // file: number of pictures
    // Absolute time of the shown picture, ms since 1970 (0 before the first).
    int64_t PlayedTimeMs() const;
    void SetFileEndCallback(FileEndCallback callback);

    // --- picture
    bool PictureSize(int& width, int& height) const;
    // Writes the last decoded picture as a 24-bit .bmp; false when none yet.
    bool CapturePicture(const std::string& path) const;
    bool SetColour(const SColour& colour);
    SColour Colour() const;
    bool SetDisplayRegion(const SDisplayRegion& region);
    SDisplayRegion DisplayRegion() const;

    // --- sound (G.711 input, 8 kHz mono)
    bool SoundOn();
    bool SoundOff();
    bool IsSoundOn() const;
    bool SetVolume(int volume);   // 0..65535
    int Volume() const;

    // --- local recording: the input stream from the next I-frame on
    bool StartRecord(const std::string& path);
    bool StopRecord();
    bool IsRecording() const;

    SPortCounters Counters() const;

private:
    std::unique_ptr<CPlayerPortPrivate> d;
};
