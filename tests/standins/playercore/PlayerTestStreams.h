#pragma once
// Generated streams and small waits shared by the player core tests.

#include "PlayerPort.h"
#include "StreamGenerator.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

// Encodes once per distinct settings within a test program.
const std::vector<SAccessUnit>& CachedStream(const SStreamSettings& settings);

SStreamSettings SmallStream(EVideoCodec codec = EVideoCodec::H264, uint32_t device = 0x1234,
                            uint32_t channel = 7, uint32_t stream = 1);

// Feeds every unit as one framed block; false when the port refused one.
bool FeedUnits(CPlayerPort& port, const std::vector<SAccessUnit>& units, size_t first = 0);

// Polls until the condition holds (pumping Qt events when an application
// exists); false after a generous limit so a broken build fails instead of hanging.
bool WaitFor(const std::function<bool()>& condition);

// A fresh temporary folder for the running test.
std::string TestFolder();

std::vector<uint8_t> ReadFile(const std::string& path);
