// Test main of the GUI tests that need the real core and no window: a
// QCoreApplication, a program directory of the process's own, the cloud
// stand-in's world with an update offer, and the core started once.
#include "CoreSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  QCoreApplication app(argc, argv);
  ::testing::AddGlobalTestEnvironment(new CCoreSession);
  return RUN_ALL_TESTS();
}
