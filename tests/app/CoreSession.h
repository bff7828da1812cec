// The real core for the GUI's data tests: one program directory for the test
// process, the core initialised once, and the built-in administrator logged
// in on request (a test may first act while nobody is logged in).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

class CCoreSession : public ::testing::Environment {
public:
  // The update the cloud stand-in offers in this process.
  static const char* const kOfferedVersion;    // "1.20.20.6"
  static const char* const kOfferedReference;  // an https address
  static const char* const kOfferedNotes;

  void SetUp() override;
  void TearDown() override;

  // The process's program directory.
  static QString home();
  // Logs the administrator in and waits for the core's start-up; once per
  // process, later calls return at once. False when the login failed.
  static bool logInAdmin();
  // The administrator's GUI folder.
  static QString adminFolder();

private:
  static void writeCloudWorld();
};
