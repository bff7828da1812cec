// Shared fixture of the GUI tests: every test gets a program directory of its
// own (AMBREL_HOME) and starts from unloaded settings.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>

class CAppTest : public ::testing::Test {
public:
  // Runs the event loop until condition holds or ms pass; false on time-out.
  static bool runEventsUntil(const std::function<bool()>& condition, int ms);

protected:
  void SetUp() override;
  void TearDown() override;

  // Absolute path of a file in the test's program directory.
  QString homePath(const QString& relative) const;
  // Writes text into a file of the program directory, making its folders.
  void writeHomeFile(const QString& relative, const QByteArray& text) const;
  QByteArray readHomeFile(const QString& relative) const;
  // Links the build's generated skins into the program directory.
  void linkBuildSkins() const;

  QTemporaryDir m_home;
};
