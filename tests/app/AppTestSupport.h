// Shared fixture of the GUI tests: every test gets a program directory of its
// own (AMBREL_HOME) and starts from unloaded settings; and the answerer of the
// message boxes a test's action brings up.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class CMessageBox;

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

// Answers the message boxes that come up while it lives: it looks for an open
// CMessageBox with the button number `button` at the next turn of the event
// loop and then every few milliseconds, runs check on it, notes its title and
// text and presses that button. Set it up before the action that asks: the
// box runs its own event loop, in which the answer comes.
class CMessageBoxAnswerer {
public:
  enum Boxes {
    FirstBox,        // answers one box, whenever it comes
    EveryBox,        // answers every box that comes
    AlreadyOpenBox,  // answers one box, which must be open at the first look
  };
  using Check = std::function<void(CMessageBox*)>;

  explicit CMessageBoxAnswerer(int button, Boxes boxes = FirstBox, Check check = {});

  // How many boxes it answered.
  int asked() const { return m_asked; }
  // "title: text" of the last box answered; empty while none was.
  QString question() const { return m_asked ? m_title + QStringLiteral(": ") + m_text : QString(); }
  // The text alone of the last box answered.
  QString text() const { return m_text; }

private:
  void look();

  const int m_button;
  const Boxes m_boxes;
  const Check m_check;
  QTimer m_timer;
  int m_asked = 0;
  QString m_title;
  QString m_text;
};
