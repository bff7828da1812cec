// A program directory of its own and a fresh recording SDK table per test.
#pragma once

#include "RecordingKorrin.h"
#include "TarskRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class ConnectorTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // The device log file's text.
  QByteArray DeviceLog() const;

  RecordingKorrin& korrin = RecordingKorrin::Instance();

private:
  QTemporaryDir m_home;
  QByteArray m_savedHome;
};

// A device record as the login module hands it to the connector.
Tarsk_DeviceInfo deviceRecord(const char* address, int32_t port, int32_t loginType);
