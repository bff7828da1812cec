// The microphone capture over the machine's default input: it opens exactly
// when that input takes 8 kHz mono 16-bit samples, and closes cleanly either way.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <memory>

#include "modules/AudioCollection.h"

namespace {

void TARSK_CALL Receive(const char*, int32_t, intptr_t) {}

bool DefaultInputTakesTalkFormat()
{
  QAudioFormat format;
  format.setSampleRate(CAudioCollection::kSampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  return !device.isNull() && device.isFormatSupported(format);
}

TEST(AudioCollectionTest, OpensWhenTheDefaultInputTakesTheFormatAndAlwaysCloses)
{
  std::unique_ptr<QCoreApplication> app;
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "audio";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  CAudioCollection* capture = CAudioCollection::GetInstance();
  const bool expected = DefaultInputTakesTalkFormat();
  bool opened = !expected;
  emit capture->sig_OpenAudioRecord(reinterpret_cast<void*>(&Receive), 0, 0, 0, 0, 1, &opened);
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(capture->IsOpen(), expected);
  // A second open of an open capture changes nothing.
  bool again = !expected;
  emit capture->sig_OpenAudioRecord(reinterpret_cast<void*>(&Receive), 0, 0, 0, 0, 1, &again);
  EXPECT_EQ(again, expected);
  bool closed = false;
  emit capture->sig_CloseAudioRecord(&closed);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(capture->IsOpen());
  // Closing what is closed is harmless.
  closed = false;
  emit capture->sig_CloseAudioRecord(&closed);
  EXPECT_TRUE(closed);
  CAudioCollection::Release();
}

}  // namespace
