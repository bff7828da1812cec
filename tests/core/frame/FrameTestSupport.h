// Shared pieces of the frame tests: a program directory of their own, message
// builders and modules that answer with a fixed result.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

#include "frame/ModuleMessage.h"
#include "modules/MonitorMdl.h"

// Every test runs with its own AMBREL_HOME, set before the library starts.
class FrameTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QTemporaryDir m_home;
};

// What the error-log files of this test's program directory hold now (lines
// still queued in the writer are not there yet); empty without the writer.
QByteArray ErrorLogText(const QTemporaryDir& home);

ModuleMessage MakeModuleMessage(int32_t type, int32_t kind, int32_t source, int32_t destination);
AppMessage MakeAppMessage(int32_t type, int32_t kind);

// A live-view module whose every request is answered with g_answer.
class CAnsweringMonitor : public CMonitorMdl {
public:
  using CMonitorMdl::CMonitorMdl;
  int OnRequest(const ModuleMessage& message) override;

  static std::atomic<int> s_answer;
};

// Makes the next router build a CAnsweringMonitor.
void UseAnsweringMonitor(int answer);
