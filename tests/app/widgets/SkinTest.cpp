// Skins: the colour reader, the colour and name tables of skin.xml, the
// style-sheet substitution and the image loader, over skin folders written
// into the test's program directory.
#include "AppTestSupport.h"
#include "gateway/AppSettings.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QPushButton>

namespace {

// A Qt message handler is a plain function and carries no state of its own, so the messages it
// keeps land in this global.
QStringList g_styleWarnings;

// Keeps only messages that mention "style" in any letter case and drops the rest, so unrelated Qt
// output cannot fail the check. While it is installed, nothing is passed on to the previous
// handler.
void collectStyleWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
  if (message.contains(QLatin1String("style"), Qt::CaseInsensitive))
    g_styleWarnings << message;
}

// The colour the tests expect where the skin gives no usable value and there is none to inherit.
const QColor kDarkBlue(0, 0, 128);

class SkinTest : public CAppTest {
protected:
  // A skin folder whose skin.xml holds the given <Item .../> lines.
  void writeSkin(const QString& name, const QByteArray& items, const QByteArray& styleSheet = QByteArray())
  {
    writeHomeFile(QStringLiteral("skin/") + name + QStringLiteral("/skin.xml"),
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Skin><Color>\n" + items + "</Color></Skin>\n");
    // Tests for null, not for empty: the default argument writes no style.ss, whereas an empty but
    // non-null array would write an empty file.
    if (!styleSheet.isNull())
      writeHomeFile(QStringLiteral("skin/") + name + QStringLiteral("/style.ss"), styleSheet);
  }
  void useSkin(const QString& name)
  {
    // The theme has to be stored first, because loadSkin() takes no name. Tests that call
    // loadSkin() without this step get skin/default.
    setSettingTheme(name);
    loadSkin();
  }
};

// Three outcomes are told apart: a recognised form sets the colour, an unrecognised one leaves it
// as it was, and a recognised form with a component out of range makes it invalid. A component
// that is not a number counts as 0, so "#12G456" gives 0x12, 0, 0x56.
TEST(ParseSkinColor, AcceptsTheTwoFormsAndLeavesEverythingElseAlone)
{
  // No accepted row yields this colour, so finding it afterwards proves that the parser left its
  // argument alone.
  const QColor start(1, 1, 1);
  const struct {
    const char* text;
    QColor expected;  // invalid: the colour becomes invalid
  } cases[] = {
    {"#FFFFFF", QColor(255, 255, 255)},
    {"rgb(10,20,30)", QColor(10, 20, 30)},
    {"RGB(1,2,3)", QColor(1, 2, 3)},
    {" #00ff00 ", QColor(0, 255, 0)},
    {"#12G456", QColor(0x12, 0, 0x56)},
    {"rgb(10,x,30)", QColor(10, 0, 30)},
    {"rgb(10,20)", start},
    {"rgb(10,20,30,40)", start},
    {"#FFF", start},
    {"#FF000000", start},
    {"red", start},
    {"", start},
    {"rgb(300,0,0)", QColor()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QColor color = start;
    parseSkinColor(QString::fromLatin1(c.text), color);
    EXPECT_EQ(color.isValid(), c.expected.isValid());
    // Components are compared only for valid colours; for an invalid one the validity check above
    // is the whole expectation.
    if (c.expected.isValid()) {
      EXPECT_EQ(color.rgba(), c.expected.rgba());
    }
  }
}

// A name absent from skin.xml takes over the colour read just before it in the table's order, so
// reordering that table changes what skins with gaps look like.
TEST_F(SkinTest, NamedColoursFillTheirIdsAndMissingOnesInheritTheColourBefore)
{
  writeSkin(QStringLiteral("default"),
            "<Item name=\"#StaticText\" value=\"#FFFFFF\"/>\n"
            "<Item name=\"#ButtonText\" value=\"rgb(10,20,30)\"/>\n"
            "<Item name=\"#MainTitleBackBegin\" value=\"#102030\"/>\n"
            "<Item name=\"#RecordMannal\" value=\"#A0A0A0\"/>\n"
            "<Item name=\"#NoValue\"/>\n");
  loadSkin();
  EXPECT_EQ(skinPath(), homePath(QStringLiteral("skin/default")));
  EXPECT_EQ(skinColor(SkinStaticText), QColor(255, 255, 255));
  EXPECT_EQ(skinColor(SkinButtonText), QColor(10, 20, 30));
  // Not in the file: it inherits #102030 from #MainTitleBackBegin.
  EXPECT_EQ(skinColor(SkinMainTitleBackEnd), QColor(0x10, 0x20, 0x30));
  // Also inherited, here from #RecordMannal. That spelling is the key the lookup uses, so it must
  // stay the same in skins and table.
  EXPECT_EQ(skinColor(SkinRecordRegular), QColor(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(skinColor(SkinTimePanel), kDarkBlue);
  EXPECT_TRUE(skinEntry(QStringLiteral("#NoValue")).isEmpty());
}

// Without #StaticText nothing precedes the first name, so it falls back to dark blue. The time
// panel is dark blue here and also in the test above, where #StaticText is set.
TEST_F(SkinTest, WithoutStaticTextIdZeroAndIdThirteenAreDarkBlue)
{
  writeSkin(QStringLiteral("default"), "<Item name=\"#ButtonText\" value=\"#010203\"/>\n");
  loadSkin();
  EXPECT_EQ(skinColor(SkinStaticText), kDarkBlue);
  EXPECT_EQ(skinColor(SkinButtonText), QColor(1, 2, 3));
  EXPECT_EQ(skinColor(SkinTimePanel), kDarkBlue);
}

// rgb(300,0,0) parses to an invalid colour, which is carried on like a valid one: #TitleBackBegin
// ends up dark blue, not the white of #StaticText. The next good value, #040506, ends the run and
// is itself inherited by the following name.
TEST_F(SkinTest, AnInvalidValueReachesTheNextMissingName)
{
  writeSkin(QStringLiteral("default"),
            "<Item name=\"#StaticText\" value=\"#FFFFFF\"/>\n"
            "<Item name=\"#ButtonText\" value=\"rgb(300,0,0)\"/>\n"
            "<Item name=\"#TitleBackEnd\" value=\"#040506\"/>\n");
  loadSkin();
  EXPECT_EQ(skinColor(SkinButtonText), kDarkBlue);
  EXPECT_EQ(skinColor(SkinTitleBackBegin), kDarkBlue);
  EXPECT_EQ(skinColor(SkinTitleBackEnd), QColor(4, 5, 6));
  EXPECT_EQ(skinColor(SkinMainTitleBackBegin), QColor(4, 5, 6));
}

TEST_F(SkinTest, WithoutASkinFolderEveryColourIsDarkBlueAndTheStyleSheetEmpty)
{
  loadSkin();
  int count = 0;
  const SkinColorName* names = skinColorNames(&count);
  // Pins the table size, so adding or removing a named colour means changing this number too.
  ASSERT_EQ(count, 19);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(skinColor(names[i].id), kDarkBlue) << names[i].name;
  EXPECT_TRUE(skinStyleSheet().isEmpty());
  EXPECT_TRUE(skinPixmap(QStringLiteral("/buttons/sys_cls.png")).isNull());
  // The failed lookup on the line before returned a null pixmap and was counted as a miss.
  EXPECT_EQ(skinPixmapMisses(), 1);
}

// Loading merges into the existing tables instead of clearing them: #StaticText is overwritten by
// the second skin, while #Own, which only the first one defines, survives the switch.
TEST_F(SkinTest, ASecondLoadKeepsWhatItDoesNotReplace)
{
  writeSkin(QStringLiteral("one"), "<Item name=\"#StaticText\" value=\"#111111\"/>\n"
                                   "<Item name=\"#Own\" value=\"kept\"/>\n");
  writeSkin(QStringLiteral("two"), "<Item name=\"#StaticText\" value=\"#222222\"/>\n");
  useSkin(QStringLiteral("one"));
  useSkin(QStringLiteral("two"));
  EXPECT_EQ(skinPath(), homePath(QStringLiteral("skin/two")));
  EXPECT_EQ(skinColor(SkinStaticText), QColor(0x22, 0x22, 0x22));
  EXPECT_EQ(skinEntry(QStringLiteral("#Own")), QStringLiteral("kept"));
  // A skin whose skin.xml cannot be parsed changes no table.
  writeHomeFile(QStringLiteral("skin/three/skin.xml"), "<Skin><Color>");
  // The root element is never closed, so parsing fails and the colour from skin "two" must still
  // be there.
  useSkin(QStringLiteral("three"));
  EXPECT_EQ(skinColor(SkinStaticText), QColor(0x22, 0x22, 0x22));
}

// Because #Border is replaced before #BorderLight, the longer name turns into "redLight" and its
// own value "blue" is never used. Skin names that begin with another name are therefore affected
// by it.
TEST_F(SkinTest, ApplySkinReplacesShorterNamesFirstThenTheSkinPath)
{
  writeSkin(QStringLiteral("default"),
            "<Item name=\"#Border\" value=\"red\"/>\n<Item name=\"#BorderLight\" value=\"blue\"/>\n",
            "QFrame { border: 1px solid #BorderLight; background: url(@skinpath/buttons/skin.png); }");
  loadSkin();
  QString sheet = QStringLiteral("a #BorderLight b #Border c url(@skinpath/buttons/skin.png)");
  applySkin(sheet);
  EXPECT_EQ(sheet, QStringLiteral("a redLight b red c url(") + homePath(QStringLiteral("skin/default")) +
                       QStringLiteral("/buttons/skin.png)"));
  // The sheet from style.ss has gone through the same substitution by the time loadSkin() returns.
  EXPECT_EQ(skinStyleSheet(), QStringLiteral("QFrame { border: 1px solid redLight; background: url(") +
                                  homePath(QStringLiteral("skin/default")) + QStringLiteral("/buttons/skin.png); }"));
}

TEST_F(SkinTest, SkinXmlAndStyleSheetAreLatin1)
{
  // The bytes are written raw as Latin-1. Each hex escape ends where it should only because the
  // next character is no hex digit; keep that in mind when changing the words.
  writeSkin(QStringLiteral("default"), "<Item name=\"#Caf\xE9\" value=\"\xE0la\"/>\n", "x #Caf\xE9 y \xB5");
  loadSkin();
  EXPECT_EQ(skinEntry(QStringLiteral("#Caf\u00E9")), QStringLiteral("\u00E0la"));
  EXPECT_EQ(skinStyleSheet(), QStringLiteral("x \u00E0la y \u00B5"));
}

TEST_F(SkinTest, TheGeneratedSkinsLoadAndEveryNamedColourIsSet)
{
  linkBuildSkins();
  for (const QString& name : {QStringLiteral("default"), QStringLiteral("light")}) {
    SCOPED_TRACE(name.toStdString());
    useSkin(name);
    EXPECT_EQ(skinNames(), (QStringList{"default", "light"}));
    int count = 0;
    const SkinColorName* names = skinColorNames(&count);
    for (int i = 0; i < count; ++i) {
      QColor parsed;
      // Parses the raw entry instead of asking skinColor(), which would hide a missing name behind
      // an inherited colour or dark blue. `parsed` starts invalid and stays so if the entry is
      // absent or unreadable.
      parseSkinColor(skinEntry(QLatin1String(names[i].name)), parsed);
      EXPECT_TRUE(parsed.isValid()) << names[i].name;
    }
    const QString sheet = skinStyleSheet();
    EXPECT_FALSE(sheet.contains(QLatin1String("@skinpath")));
    // Qt only warns about a style sheet it cannot parse, when it applies it.
    g_styleWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    qApp->setStyleSheet(sheet);
    {
      // Qt parses the sheet when a widget is polished, so one is needed here; ensurePolished()
      // forces that without showing it.
      QPushButton button(QStringLiteral("OK"));
      button.setObjectName(QStringLiteral("CommonToolButton"));
      button.ensurePolished();
    }
    // The sheet is application-wide, so it is removed for the tests that follow, and the old
    // handler is put back before the results are checked.
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_styleWarnings.isEmpty()) << g_styleWarnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(skinPixmap(QStringLiteral("/icons/ambrel.png")).isNull());
    EXPECT_FALSE(skinIcon(QStringLiteral("/buttons/sys_cls.png")).isNull());
    EXPECT_FALSE(skinPixmap(QStringLiteral(":/resources/images/record.png")).isNull());
    // Counts over the three lookups above, so a missing image in either skin shows up here.
    EXPECT_EQ(skinPixmapMisses(), 0);
  }
}

}  // namespace
