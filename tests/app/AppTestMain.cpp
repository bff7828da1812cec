// Test main of the GUI tests: GoogleTest under a QApplication, which is left
// out when the tests are only listed (discovery runs without a display).
#include "widgets/AccessibleFactory.h"
#include "widgets/Skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's test library keeps the mouse buttons its events hold in one variable
// of the process, and a double click on a widget leaves its button held
// there: a case that ends with a button down would make the next case's
// presses multi-button presses. Every case starts with none held, as it does
// in a process of its own.
class CReleaseHeldMouseButtons : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { QTestPrivate::qtestMouseButtons = Qt::NoButton; }
};

}  // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) {
    qputenv("QT_QPA_PLATFORM", AMBREL_TEST_PLATFORM);
    // Without a session bus, Qt's first D-Bus call makes libdbus fork to
    // launch one for the X display; a sanitised child forked beside running
    // threads can hang in the allocator, and the caller waits on it for ever.
    // An address where nothing listens fails at once instead. The programs a
    // test starts (ambrel-shots, Ambrel) inherit it.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
      qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ambrel-test-bus");
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    app = std::make_unique<QApplication>(argc, argv);
    initSkinResources();
    // As the program's start-up does.
    CAccessibleFactory::install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CReleaseHeldMouseButtons);
  }
  const int status = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  // The leak check runs here, while the threads of Qt's multimedia wait
  // idle, and not at exit, where Qt's global objects are stopping them. What
  // is still reachable now is no leak.
  __lsan_do_leak_check();
#endif
  return status;
}
