// The about dialog offscreen over version files of the test's own: which
// rows show, the home page link and its escaping, and values shown as text.
#include "AboutDialog.h"

#include "AppTestSupport.h"
#include "gateway/AppVersionInfo.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace AboutDialogTest {

// Each test writes a version file into the test's home folder, reads it through CAppVersionInfo
// and builds the dialog from that object, so the file must exist before the info is constructed.
// The dialog is never shown; its labels are found by object name and their state is read directly.
// The last test needs no dialog, skin or file: it feeds addresses straight to the static
// homePageLink.
class CAboutDialogTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    // The skin is loaded before a test builds its dialog, because the logo's pixmap and the link's
    // accent colour are checked against it.
    linkBuildSkins();
    loadSkin();
  }
  QString versionFile(const QByteArray& info)
  {
    // The group header is added here, so a test passes only its key=value lines.
    writeHomeFile(QStringLiteral("version.txt"), "[info]\n" + info);
    return homePath(QStringLiteral("version.txt"));
  }
  // Gives null when no child has that name. shownRows allows for that; the tests that read a label
  // directly count on the name being there.
  static QLabel* label(const CAboutDialog& dialog, const char* name)
  {
    return dialog.findChild<QLabel*>(QLatin1String(name));
  }
  // The caption and value labels that are not hidden, by object name.
  static QStringList shownRows(const CAboutDialog& dialog)
  {
    QStringList shown;
    // The order of these names is the order of the result, so tests can compare whole lists.
    for (const char* name : {"labelLogo", "label", "labelName", "labelVersionTag", "labelVersion",
                             "labelReleaseDateTag", "labelReleaseDate", "labelEmailTag", "labelEmail",
                             "labelHomePageTag", "labelHomePage"}) {
      QLabel* found = label(dialog, name);
      // isVisible() would be false for every label, as the dialog itself is never shown;
      // isHidden() reads the label's own state.
      if (found && !found->isHidden())
        shown << QLatin1String(name);
    }
    return shown;
  }
};

TEST_F(CAboutDialogTest, NameAndVersionAloneHideTheOtherRows)
{
  const CAppVersionInfo info(versionFile("appname=Ambrel\nversion=V1.2.3.0.0\n"));
  CAboutDialog dialog(info, nullptr);
  EXPECT_EQ(shownRows(dialog), QStringList({"labelLogo", "label", "labelName", "labelVersionTag", "labelVersion"}));
  EXPECT_EQ(label(dialog, "labelName")->text(), QStringLiteral("Ambrel"));
  EXPECT_EQ(label(dialog, "labelVersion")->text(), QStringLiteral("V1.2.3.0.0"));
  EXPECT_EQ(label(dialog, "labelVersionTag")->text(), QStringLiteral("Version:"));
  EXPECT_FALSE(label(dialog, "labelLogo")->pixmap().isNull());
  EXPECT_GE(label(dialog, "labelLogo")->minimumHeight(), 80);
  // A picture the skin could not supply would be counted here, even if the label still had some
  // pixmap.
  EXPECT_EQ(skinPixmapMisses(), 0);
  EXPECT_EQ(dialog.size(), QSize(316, 279));
  // Equal minimum and maximum sizes mean the dialog cannot be resized.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.windowTitle(), QCoreApplication::applicationName());
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(CAboutDialogTest, WithoutVersionFileOnlyTheLogoAndTheNameCaptionRemain)
{
  // versionFile is not called, so the path names a file that was never written.
  const CAppVersionInfo info(homePath(QStringLiteral("version.txt")));
  CAboutDialog dialog(info, nullptr);
  EXPECT_EQ(shownRows(dialog), QStringList({"labelLogo", "label", "labelName"}));
  EXPECT_EQ(label(dialog, "label")->text(), QStringLiteral("Name:"));
  EXPECT_TRUE(label(dialog, "labelName")->text().isEmpty());
}

TEST_F(CAboutDialogTest, EveryRowWithAHomePageLinkThatOpensInTheBrowser)
{
  const CAppVersionInfo info(versionFile("appname=Ambrel\nversion=V1.2.3.0.0\nreleasedate=20261217\n"
                                         "email=ops@example.test\nhomepage=https://example.test/a?b=1&c=2\n"));
  CAboutDialog dialog(info, nullptr);
  // The logo and five caption and value pairs: 1 + 5 * 2 = 11, the whole list in shownRows.
  EXPECT_EQ(shownRows(dialog).size(), 11);
  EXPECT_EQ(label(dialog, "labelReleaseDate")->text(), QStringLiteral("20261217"));
  QLabel* email = label(dialog, "labelEmail");
  EXPECT_EQ(email->text(), QStringLiteral("ops@example.test"));
  EXPECT_TRUE(email->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  QLabel* homePage = label(dialog, "labelHomePage");
  EXPECT_EQ(homePage->textFormat(), Qt::RichText);
  // With this set QLabel opens the address itself instead of emitting linkActivated.
  EXPECT_TRUE(homePage->openExternalLinks());
  QColor accent;
  parseSkinColor(skinEntry(QStringLiteral("#AccentColor")), accent);
  // An invalid QColor still gives the name "#000000", so the comparison below would mislead
  // without this stop.
  ASSERT_TRUE(accent.isValid());
  EXPECT_EQ(homePage->text(), QStringLiteral("<a href=\"https://example.test/a?b=1&amp;c=2\" style=\"color:%1\">"
                                             "https://example.test/a?b=1&amp;c=2</a>")
                                  .arg(accent.name()));
}

TEST_F(CAboutDialogTest, AReleaseDateInAnotherFormHidesItsRow)
{
  // The same day as 20261217 in the test above, but written with dashes: caption and value both
  // go.
  const CAppVersionInfo info(versionFile("appname=Ambrel\nversion=V1\nreleasedate=2026-12-17\n"));
  CAboutDialog dialog(info, nullptr);
  EXPECT_TRUE(label(dialog, "labelReleaseDate")->isHidden());
  EXPECT_TRUE(label(dialog, "labelReleaseDateTag")->isHidden());
}

// Texts of the version file are never read as markup.
TEST_F(CAboutDialogTest, ValuesAreShownAsPlainText)
{
  const CAppVersionInfo info(versionFile("appname=<b>Ambrel</b>\nversion=<i>V1</i>\nemail=<a href=x>me</a>\n"
                                         "homepage=<img src=x>\n"));
  CAboutDialog dialog(info, nullptr);
  // QLabel's default AutoText would take "<b>Ambrel</b>" for rich text, so each label needs its
  // format set to plain.
  for (const char* name : {"labelName", "labelVersion", "labelEmail", "labelHomePage"})
    EXPECT_EQ(label(dialog, name)->textFormat(), Qt::PlainText) << name;
  EXPECT_EQ(label(dialog, "labelName")->text(), QStringLiteral("<b>Ambrel</b>"));
  EXPECT_EQ(label(dialog, "labelHomePage")->text(), QStringLiteral("<img src=x>"));
  EXPECT_FALSE(label(dialog, "labelHomePage")->openExternalLinks());
}

// An empty result means the address is not made into a link.
TEST(CAboutDialog, OnlyHttpAndHttpsAddressesBecomeLinksWithTheirTextEscaped)
{
  const struct {
    const char* why;
    QString homePage;
    QString link;
  } cases[] = {
      {"http", QStringLiteral("http://example.test"),
       QStringLiteral("<a href=\"http://example.test\">http://example.test</a>")},
      {"https in capitals", QStringLiteral("HTTPS://Example.test/x"),
       QStringLiteral("<a href=\"HTTPS://Example.test/x\">HTTPS://Example.test/x</a>")},
      {"markup in the address is escaped",
       QStringLiteral("https://example.test/?q=\"><script>x</script>"),
       QStringLiteral("<a href=\"https://example.test/?q=&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">"
                      "https://example.test/?q=&quot;&gt;&lt;script&gt;x&lt;/script&gt;</a>")},
      {"javascript", QStringLiteral("javascript:alert(1)"), QString()},
      {"file", QStringLiteral("file:///etc/passwd"), QString()},
      {"ftp", QStringLiteral("ftp://example.test"), QString()},
      {"no host", QStringLiteral("https://"), QString()},
      {"no scheme", QStringLiteral("www.example.test"), QString()},
      {"empty", QString(), QString()},
  };
  // Without a colour the link has no style attribute.
  for (const auto& c : cases)
    EXPECT_EQ(CAboutDialog::homePageLink(c.homePage), c.link) << c.why;
  // The colour's three bytes come out as hex digits: 0x3d, 0x8b, 0xfd give #3d8bfd.
  EXPECT_EQ(CAboutDialog::homePageLink(QStringLiteral("https://a.test"), QColor(0x3d, 0x8b, 0xfd)),
            QStringLiteral("<a href=\"https://a.test\" style=\"color:#3d8bfd\">https://a.test</a>"));
  // Giving a colour does not turn a refused scheme into a link.
  EXPECT_TRUE(CAboutDialog::homePageLink(QStringLiteral("ftp://a.test"), Qt::red).isEmpty());
}

}  // namespace AboutDialogTest
