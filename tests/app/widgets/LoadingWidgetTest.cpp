// The loading overlay of pages that wait for a device: it covers the page
// while the page is disabled, and shows the stages of a firmware upgrade.
// The end-of-upgrade toasts need the core and are tested with the gateway.
#include "AppTestSupport.h"
#include "gateway/AppSettings.h"
#include "widgets/LoadingWidget.h"
#include "widgets/Skin.h"

#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A page of the kind that derives from the overlay's base.
class CWaitingPage : public CLoadingWidget {
public:
  // The button is created after the base class constructor has run. Qt stacks later siblings on
  // top, so an overlay made by the base would lie below this button until something raises it;
  // overlayOnTop() depends on that raise.
  CWaitingPage()
  {
    auto* column = new QVBoxLayout(this);
    m_button = new QPushButton(QStringLiteral("Apply"), this);
    column->addWidget(m_button);
    resize(640, 480);
  }
  QPushButton* m_button;
};

class LoadingWidgetTest : public CAppTest {
protected:
  void SetUp() override
  {
    // The base fixture comes first, then the theme setting, then the load. The missing-animation
    // test repeats the last two steps with another theme name before it builds its page.
    CAppTest::SetUp();
    linkBuildSkins();
    setSettingTheme(QStringLiteral("default"));
    loadSkin();
  }
  // What a click on the page's button would reach.
  static bool overlayOnTop(const CWaitingPage& page)
  {
    // childAt() descends to the innermost visible child, so the hit may be a label inside the
    // overlay rather than the overlay itself; both count as covered. With nothing at that point
    // the hit is null and the result is false.
    const QWidget* hit = page.childAt(page.m_button->geometry().center());
    return hit == page.overlay() || page.overlay()->isAncestorOf(hit);
  }
  static bool coversPage(const CLoadingWidget& page)
  {
    // An overlay's geometry is in its parent's coordinates and rect() starts at 0,0, so the two
    // match only when the overlay fills the page from its top left corner.
    return page.overlay()->isVisible() && page.overlay()->geometry() == page.rect();
  }
};


TEST_F(LoadingWidgetTest, CoversThePageFromItsFirstShowingUntilEnabled)
{
  CWaitingPage page;
  page.show();
  EXPECT_TRUE(coversPage(page));
  EXPECT_TRUE(page.animation()->isValid());
  EXPECT_EQ(page.animation()->state(), QMovie::Running);
  EXPECT_EQ(page.animationLabel()->objectName(), "PageDisabledForwordPic");
  EXPECT_EQ(page.animationLabel()->size(), QSize(124, 124));
  // The overlay is above the page's own children.
  EXPECT_TRUE(overlayOnTop(page));

  // Disabling first makes the enable on the next line a real change of state, which is what takes
  // the overlay down and stops the movie.
  page.setEnabled(false);
  page.setEnabled(true);
  EXPECT_FALSE(page.overlay()->isVisible());
  EXPECT_EQ(page.animation()->state(), QMovie::NotRunning);
}

TEST_F(LoadingWidgetTest, DisablingShowsTheRunningAnimationOverTheResizedPage)
{
  CWaitingPage page;
  page.show();
  page.setEnabled(true);
  // The page grows from 640 by 480 while it is enabled, so an overlay that kept its first size
  // would fail the checks below.
  page.resize(900, 700);
  page.setEnabled(false);
  EXPECT_TRUE(coversPage(page));
  EXPECT_EQ(page.overlay()->size(), QSize(900, 700));
  EXPECT_EQ(page.animation()->state(), QMovie::Running);
  EXPECT_TRUE(page.animationLabel()->isVisible());
  EXPECT_FALSE(page.upgradeLabel()->isVisible());
  EXPECT_FALSE(page.progressBar()->isVisible());
  page.setEnabled(true);
  EXPECT_FALSE(page.overlay()->isVisible());
  EXPECT_EQ(page.animation()->state(), QMovie::NotRunning);
}

TEST_F(LoadingWidgetTest, UpgradeStagesShowTheirTextAndProgress)
{
  CWaitingPage page;
  page.show();
  page.setEnabled(true);
  // The rows run in order on one page and build on each other: progress 42 in state 5 sets the
  // value that the following 100 and 0 must leave alone. Where shown is false, the text and the
  // three numbers are not read.
  const struct {
    int state;
    int progress;
    bool shown;
    const char* text;
    int minimum, maximum, value;
  } cases[] = {
      {3, 40, true, "Downloading", 0, 100, 40},
      {4, 100, true, "SendData", 0, 100, 100},
      {4, 0, true, "SendData", 0, 100, 0},
      {5, 42, true, "Upgrading", 1, 99, 42},
      // The last stage never shows 0 or 100: the bar keeps its clamped value.
      {5, 100, true, "Upgrading", 1, 99, 42},
      {5, 0, true, "Upgrading", 1, 99, 42},
      {2, 77, false, nullptr, 0, 0, 0},
      {6, 77, false, nullptr, 0, 0, 0},
      {-1, 77, false, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " progress " << c.progress);
    const QString before = page.upgradeLabel()->text();
    const int valueBefore = page.progressBar()->value();
    page.onUpgradeProgress(7, 0, 0, c.progress, c.state, 0);
    // The page was enabled before the loop, so the progress call itself must bring up the overlay.
    // This holds for the states 2, 6 and -1 too, although they leave the text and the value as
    // they were.
    EXPECT_TRUE(coversPage(page));
    EXPECT_TRUE(page.upgradeLabel()->isVisible());
    EXPECT_TRUE(page.progressBar()->isVisible());
    EXPECT_FALSE(page.animationLabel()->isVisible());
    if (!c.shown) {
      EXPECT_EQ(page.upgradeLabel()->text(), before);
      EXPECT_EQ(page.progressBar()->value(), valueBefore);
      continue;
    }
    EXPECT_EQ(page.upgradeLabel()->text(), c.text);
    EXPECT_EQ(page.progressBar()->minimum(), c.minimum);
    EXPECT_EQ(page.progressBar()->maximum(), c.maximum);
    // QProgressBar ignores a value outside its range. With 1 to 99 set, the values 100 and 0
    // change nothing and the bar still reads 42.
    EXPECT_EQ(page.progressBar()->value(), c.value);
  }
  // A disable and enable during the upgrade only switch the overlay.
  page.setEnabled(false);
  page.setEnabled(true);
  EXPECT_FALSE(page.overlay()->isVisible());
  EXPECT_EQ(page.upgradeLabel()->text(), "Upgrading");
  page.setEnabled(false);
  EXPECT_TRUE(page.upgradeLabel()->isVisible());
  EXPECT_FALSE(page.animationLabel()->isVisible());

  // The page is still disabled here, yet the overlay goes. This call also ends the upgrade view,
  // so the next real disable shows the animation again instead of the text and the bar.
  page.onHideUpgrading();
  EXPECT_FALSE(page.overlay()->isVisible());
  page.setEnabled(true);
  page.setEnabled(false);
  EXPECT_TRUE(page.animationLabel()->isVisible());
  EXPECT_FALSE(page.upgradeLabel()->isVisible());
  EXPECT_FALSE(page.progressBar()->isVisible());
}

TEST_F(LoadingWidgetTest, AMissingAnimationStillCoversThePage)
{
  // SetUp() has already loaded the default skin, so the theme is switched and loaded again before
  // the page is built and looks for its movie.
  setSettingTheme(QStringLiteral("no-such-skin"));
  loadSkin();
  CWaitingPage page;
  page.show();
  page.setEnabled(true);
  page.setEnabled(false);
  EXPECT_FALSE(page.animation()->isValid());
  EXPECT_EQ(page.animationLabel()->movie(), nullptr);
  EXPECT_TRUE(coversPage(page));
  EXPECT_TRUE(overlayOnTop(page));
}

}  // namespace
