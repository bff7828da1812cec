// Choosing another skin on the tab bar, over the real core with the built-in
// administrator logged in: the question box, and on Yes the monitor pages
// recorded, the preview file written when the user resumes previews, and the
// event loop ended with the restart code; on No the program runs on.
#include "MainTabBar.h"

#include "FuncWidgetManager.h"
#include "GatewayTestSupport.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/GlobalData.h"
#include "gateway/PreviewFile.h"
#include "liveview/RealPlayWidget.h"
#include "widgets/MessageBox.h"

#include "common/UserFolder.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace MainTabBarRestartTestFile {

// The test ends the loop with this code itself when the bar has not. It must differ from
// CMainTabBar::kRestartExitCode, or a restart and a refusal would look alike.
constexpr int kStillRunning = 5;

struct RestartCase {
  const char* name;
  bool resumePreview;
  int answer;  // 0 Yes, 1 No
  int exitCode;
  bool previewWritten;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside RestartCase. Failures
// then show the case name instead of the raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os)
{
  *os << c.name;
}

class MainTabBarRestartTest : public CGatewayTest, public ::testing::WithParamInterface<RestartCase> {
public:
  // The singletons are released before the base tears down, so no pages or recorded flags pass
  // from one case to the next.
  void TearDown() override
  {
    CFuncWidgetManager::release();
    CGlobalData::release();
    CAppVersionInfo::release();
    CGatewayTest::TearDown();
  }

  QString userFolder() const { return CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount); }
};

TEST_P(MainTabBarRestartTest, AnotherSkinAsksToRestart)
{
  const RestartCase& c = GetParam();
  // Set before the bar exists and asserted, because this value decides whether Yes writes the
  // preview file.
  ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("Monitor/ResumePreview"), c.resumePreview));
  QWidget host;
  CMainTabBar* bar = new CMainTabBar(&host);
  host.resize(1000, 70);
  host.show();
  CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  // Function id 2 is monitor page 0, so ids 2 and 4 open pages 0 and 2. The gap at page 1 shows
  // that page numbers are recorded, not positions.
  for (int id : {2, 4})
    bar->addTab(QStringLiteral("Monitor(%1)").arg(id - 1), QIcon(), true, pages->getWidget(id), id);
  qobject_cast<CRealPlayWidget*>(pages->getWidget(4))->setWindowMode(9);

  // Must exist before the box opens, because the question holds up onSelectSkin until it is
  // answered.
  CMessageBoxAnswerer answer(c.answer);
  QEventLoop loop;
  // The zero timer runs the choice inside loop.exec(), so there is a running loop to end.
  // isRunning() is false once the loop was told to exit, so after Yes the restart code is not
  // overwritten; after No the test leaves with kStillRunning.
  QTimer::singleShot(0, &loop, [&] {
    bar->onSelectSkin(QStringLiteral("light"));
    if (loop.isRunning())
      loop.exit(kStillRunning);
  });
  EXPECT_EQ(loop.exec(), c.exitCode);
  EXPECT_EQ(answer.question(), "Prompt: Do you want to restart this application immediately?");
  EXPECT_EQ(settingTheme(), "light") << "the skin applies at the next start either way";

  const QString preview = CPreviewFile::path(userFolder());
  EXPECT_EQ(QFileInfo::exists(preview), c.previewWritten);
  if (c.answer == 0) {
    CGlobalData* data = CGlobalData::instance();
    EXPECT_TRUE(data->monitorPageOpen(0));
    EXPECT_FALSE(data->monitorPageOpen(1));
    EXPECT_TRUE(data->monitorPageOpen(2));
    EXPECT_EQ(data->monitorPageWndCount(2), 9);
  }
  if (c.previewWritten) {
    PreviewLayout layout;
    ASSERT_EQ(CPreviewFile::read(preview, layout), XmlFileOk);
    // Asserted before at(1) is read. Page 1 was never open and is left out, while page 2 keeps its
    // number and its 9 windows.
    ASSERT_EQ(layout.pages.size(), 2);
    EXPECT_EQ(layout.pages.at(0).pageNo, 0);
    EXPECT_EQ(layout.pages.at(1).pageNo, 2);
    EXPECT_EQ(layout.pages.at(1).wndCount, 9);
  }
}

// The No case has previews set to resume, so it is the answer alone that prevents the file. Case
// names become test names and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainTabBarRestartTest,
    ::testing::Values(RestartCase{"YesWritesThePreviewFileWhenPreviewsResume", true, 0, CMainTabBar::kRestartExitCode, true},
                      RestartCase{"YesWithoutResumingPreviewsWritesNoFile", false, 0, CMainTabBar::kRestartExitCode, false},
                      RestartCase{"NoKeepsTheProgramRunning", true, 1, kStillRunning, false}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

}  // namespace MainTabBarRestartTestFile
