// Test main of the GUI tests: GoogleTest under a QApplication, which is left
// out when the tests are only listed (discovery runs without a display).
#include "widgets/Skin.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) {
    qputenv("QT_QPA_PLATFORM", AMBREL_TEST_PLATFORM);
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    app = std::make_unique<QApplication>(argc, argv);
    initSkinResources();
  }
  return RUN_ALL_TESTS();
}
