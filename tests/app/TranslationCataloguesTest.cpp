// The program's catalogues as the build makes them: source texts that are
// identifiers or misspelt read as English under English (and under any
// language without a text of its own), the German catalogue holds every
// source text once, and the English one names no text the German lacks.
#include "AppTestSupport.h"

#include "AppTranslators.h"
#include "liveview/PointTourDialog.h"
#include "management/SysBaseConfig.h"
#include "management/TourProjectConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <utility>

namespace translation_catalogues_test {

// Checks the translations from two sides: the .ts sources are parsed to list the texts, and the
// built catalogues are installed and asked through QCoreApplication::translate. readCatalogue
// supplies context, source and state of each entry, and looksLikeKey picks the sources that are no
// English. Lookups go by context and source together, and they depend on which CAppTranslators
// object is alive, so the tests keep each one in a scope of its own.
struct CatalogueEntry {
  QString context;
  QString source;
  bool finished = false;
};

// Every message of a .ts file, in file order.
QList<CatalogueEntry> readCatalogue(const QString& path)
{
  QList<CatalogueEntry> entries;
  QFile file(path);
  // A file that does not open gives an empty list and no error. The tests therefore assert on the
  // size first, as a loop over nothing would pass.
  if (!file.open(QIODevice::ReadOnly))
    return entries;
  QXmlStreamReader xml(&file);
  QString context;
  CatalogueEntry entry;
  // A parse error also makes atEnd() true, so a damaged file yields just the entries before the
  // damage.
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    // The name stands once at the head of a context, so it is kept for the messages that follow
    // until the next name replaces it.
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      entry = CatalogueEntry{context, QString(), false};
    } else if (xml.name() == QLatin1String("source")) {
      entry.source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      // A type attribute such as "unfinished" counts against the entry even when a text is there,
      // and an empty text counts against it even without the attribute.
      entry.finished = type.isEmpty() && !xml.readElementText().isEmpty();
      // The entry is complete only here, because source comes before translation within a message.
      // A message without a translation element is not listed.
      entries.append(entry);
    }
  }
  return entries;
}

QString catalogueSource(const char* name)
{
  return QStringLiteral(AMBREL_SOURCE_DIR "/app/translations/") + QLatin1String(name);
}

// A text written as an identifier: a word joined in camel case ("RePlanMonday",
// "CloudID", "OpenAll"), with an underscore or a digit run into letters
// ("de_DE", "30days"), or a class name ("CPointTourDialog").
bool looksLikeKey(const QString& text)
{
  // In "CloudID" the pair "dI" matches, in "IOAlarm" the run "OAl", in "30days" the "0d". "CPU"
  // passes as English because no small letter follows its capitals.
  static const QRegularExpression joined(QStringLiteral("[a-z][A-Z]|[A-Z]{2}[a-z]|_|\\d[a-z]"));
  static const QRegularExpression className(QStringLiteral("\\AC[A-Z][a-z]\\w*\\z"));
  // Names written so on purpose.
  static const QSet<QString> names{QStringLiteral("SQLite")};
  // The exemption works on whole words, so punctuation has to be cut off as well as blanks.
  // "SQLite" would otherwise match by its "QLi".
  const QStringList words = text.split(QRegularExpression(QStringLiteral("[\\s.,!?]+")), Qt::SkipEmptyParts);
  for (const QString& word : words)
    if (!names.contains(word) && joined.match(word).hasMatch())
      return true;
  return className.match(text).hasMatch();
}

class TranslationCataloguesTest : public CAppTest {
protected:
  static QString binTranslations() { return QStringLiteral(AMBREL_BIN_DIR "/translations"); }
};

TEST(TranslationKeyTest, TheKeyRuleFindsIdentifiersAndLeavesEnglish)
{
  // The false rows are near misses: capitals alone, a digit set apart by a blank, a slash between
  // words.
  const struct {
    const char* text;
    bool key;
  } cases[] = {
      {"RePlanEveryday", true}, {"CPointTourDialog", true}, {"CloudID", true},  {"OpenAll By Main Stream", true},
      {"de_DE", true},          {"30days", true},           {"HomePage:", true}, {"IOAlarm", true},
      {"Everyday", false},      {"Preset Cruise", false},   {"IP/Domain", false}, {"Split 4", false},
      {"Channel", false},       {"ALL CPU State: ", false}, {"DH", false},        {"needs SQLite support.", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(looksLikeKey(QLatin1String(c.text)), c.key) << c.text;
}

TEST_F(TranslationCataloguesTest, EverySourceTextWrittenAsAnIdentifierHasItsEnglish)
{
  const QList<CatalogueEntry> german = readCatalogue(catalogueSource("Ambrel_de_DE.ts"));
  ASSERT_GT(german.size(), 500) << "the German catalogue holds every source text";
  for (const char* language : {"en_US", "English", "xx_XX"}) {
    SCOPED_TRACE(language);
    // Made anew for each language, so that no catalogue of the previous pass answers for this one.
    CAppTranslators translators;
    translators.install(binTranslations(), QLatin1String(language));
    // Without a loaded catalogue each key below would fail by itself; stopping here names the real
    // cause once.
    ASSERT_TRUE(translators.englishLoaded() || translators.ownLoaded());
    int keys = 0;
    for (const CatalogueEntry& entry : german) {
      if (!looksLikeKey(entry.source))
        continue;
      ++keys;
      // translate() hands back the source text when it finds nothing, so an unchanged text means a
      // missing entry.
      const QString shown = QCoreApplication::translate(qPrintable(entry.context), qPrintable(entry.source));
      EXPECT_NE(shown, entry.source) << qPrintable(entry.context) << ": " << qPrintable(entry.source);
      // A translation that differs from its source may still be an identifier, which the
      // comparison above would let through.
      EXPECT_FALSE(looksLikeKey(shown)) << qPrintable(entry.source) << " reads " << qPrintable(shown);
    }
    // Guards against a key rule that matches too little and leaves the loop with hardly anything
    // to check.
    EXPECT_GT(keys, 40);
  }
}

TEST_F(TranslationCataloguesTest, MisspeltSourceTextsReadAsEnglishAndGermanStaysGerman)
{
  // A null german leaves the exact wording open; such a row still has to differ from both the
  // source and the English text.
  const struct {
    const char* context;
    const char* source;
    const char* english;
    const char* german;
  } cases[] = {
      {"CRecordSettings", "RePlanEveryday", "Everyday", "Jeden Tag"},
      {"CRecordSettings", "RePlanSunday", "Sunday", "Sonntag"},
      {"CPointTourDialog", "CPointTourDialog", "Preset Cruise", "Preset-Tour"},
      {"CBatchUpgradeWidget", "Broswe", "Browse", "Durchsuchen"},
      {"CSysBaseConfig", "Alarm infomation number", "Alarm information number", nullptr},
      {"CRecordSettings", "Record Planing", "Record Planning", nullptr},
      {"CModelManager", "Exteranl", "External", "Extern"},
      {"CNewPlanSource", "Vdieo Loss", "Video Loss", "Videoverlust"},
      {"CModelManager", "Not Connnected", "Not Connected", "Nicht verbunden"},
  };
  const QString folder = binTranslations();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    {
      // The inner block ends this object before the German one is installed, so that English
      // cannot answer for a text German lacks.
      CAppTranslators english;
      english.install(folder, QStringLiteral("en_US"));
      EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QLatin1String(c.english));
    }
    CAppTranslators german;
    german.install(folder, QStringLiteral("de_DE"));
    const QString shown = QCoreApplication::translate(c.context, c.source);
    if (c.german) {
      EXPECT_EQ(shown, QString::fromUtf8(c.german));
    }
    EXPECT_NE(shown, QLatin1String(c.source)) << "German has its own text";
    EXPECT_NE(shown, QLatin1String(c.english)) << "German has its own text";
  }
  // Both translators of the last pass are gone here, so the lookup falls back to the identifier
  // itself.
  EXPECT_EQ(QCoreApplication::translate("CRecordSettings", "RePlanMonday"), QStringLiteral("RePlanMonday"))
      << "the source text stays what the code says";
}

// The least value a check accepts is the one its message names, as "at least".
TEST_F(TranslationCataloguesTest, MessagesOfALowerLimitNameTheLeastValueAccepted)
{
  const struct {
    const char* context;
    const char* source;
    // Taken from the classes' own constants, so a changed limit fails here until the English
    // message names the new number.
    int least;
  } cases[] = {
      {"CPointTourDialog", "Stay time must be more than 5 seconds", CPointTourDialog::kMinStayTime},
      {"CTourProjectConfig", "stay time max more than 5 seconds", CTourProjectConfig::kMinStay},
      {"CSysBaseConfig", "Auto capture time interval must be more than 30 seconds", CSysBaseConfig::kMinCaptureSeconds},
  };
  CAppTranslators english;
  english.install(binTranslations(), QStringLiteral("en_US"));
  for (const auto& c : cases) {
    const QString shown = QCoreApplication::translate(c.context, c.source);
    EXPECT_TRUE(shown.contains(QStringLiteral("at least %1 seconds").arg(c.least))) << qPrintable(shown);
  }
}

TEST(TranslationCatalogueFilesTest, EachEntryOnceAndEnglishOnlyForTextsTheProgramHas)
{
  const QList<CatalogueEntry> german = readCatalogue(catalogueSource("Ambrel_de_DE.ts"));
  const QList<CatalogueEntry> english = readCatalogue(catalogueSource("Ambrel_en_US.ts"));
  ASSERT_FALSE(german.isEmpty());
  ASSERT_FALSE(english.isEmpty());
  // The context belongs to the key: the same source text may stand in several contexts, each with
  // its own translation.
  QSet<std::pair<QString, QString>> germanKeys;
  for (const CatalogueEntry& entry : german) {
    const std::pair<QString, QString> key{entry.context, entry.source};
    EXPECT_FALSE(germanKeys.contains(key)) << "repeated: " << qPrintable(entry.context) << ": "
                                           << qPrintable(entry.source);
    germanKeys.insert(key);
    // Only the German entries are held to this; an unfinished English entry is not reported by
    // this test.
    EXPECT_TRUE(entry.finished) << "unfinished: " << qPrintable(entry.context) << ": " << qPrintable(entry.source);
  }
  QSet<std::pair<QString, QString>> englishKeys;
  for (const CatalogueEntry& entry : english) {
    const std::pair<QString, QString> key{entry.context, entry.source};
    EXPECT_FALSE(englishKeys.contains(key)) << "repeated: " << qPrintable(entry.source);
    englishKeys.insert(key);
    // Needs the German set filled by the first loop. The reverse is not asked, as a source that is
    // already good English needs no English entry.
    EXPECT_TRUE(germanKeys.contains(key)) << "not a text of the program: " << qPrintable(entry.context) << ": "
                                          << qPrintable(entry.source);
  }
}

}  // namespace translation_catalogues_test
