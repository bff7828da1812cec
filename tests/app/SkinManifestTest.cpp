// The generated skins and resources hold every picture the program names:
// the list of the skin folder layout, every skin path and ":/" path written
// in app/ and in both style sheets; the animations play and the alarm sounds
// are PCM.
#include "AppTestSupport.h"
#include "widgets/Skin.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// The tests here compare finished build output with what the program expects: two skin folders,
// the compiled-in resources and the sound files. Expected picture names come from a fixed table,
// from counted families, and from regular expressions run over source text and style sheets.
// Pictures count as present once QPixmap decodes them, so a file that exists but is damaged fails
// like an absent one. The tests share constants and helper functions but no changing state, so
// they can run in any order once the build output exists.
const QStringList kSkins = {QStringLiteral("default"), QStringLiteral("light")};

QString skinFolder(const QString& skin)
{
  // The result has no trailing slash; callers add the separator themselves.
  return QStringLiteral(AMBREL_BIN_DIR "/skin/") + skin;
}

// The skin folder layout the program relies on.
const char* const kSkinImages[] = {
  "buttons/sys_min.png", "buttons/sys_max.png", "buttons/sys_normal.png", "buttons/sys_cls.png", "buttons/skin.png",
  "buttons/update.png", "buttons/arrowdown.png", "buttons/tab_close.png", "buttons/Home.png", "buttons/Monitor.png",
  "buttons/DeviceManager.png", "buttons/PlayBack.png", "buttons/RecordSettings.png", "buttons/Log.png",
  "buttons/AlarmInfo.png", "buttons/DeviceConfig.png", "buttons/AlarmConfig.png", "buttons/TourConfig.png",
  "buttons/UserManager.png", "buttons/SystemConfig.png", "buttons/Map.png", "buttons/decoder.png", "buttons/Backup.png",
  "buttons/BatchUpgrade.png", "buttons/Network.png", "buttons/EncodeConfig.png", "buttons/CameraParam.png",
  "buttons/OutputMode.png", "buttons/PTZConfig.png", "buttons/ChannelManager.png", "buttons/ToolManager.png",
  "buttons/VersionInfo.png", "buttons/ExceptionHandling.png", "buttons/VideoDetect.png", "buttons/AlarmInOut.png",
  "buttons/DiskManager.png", "buttons/Pictures.png", "buttons/StartTour.png", "buttons/StopTour.png",
  "buttons/StartRecordAll.png", "buttons/StopRecordAll.png", "buttons/OpenFile.png", "buttons/PlayNormal.png",
  "buttons/PauseNormal.png", "buttons/StopNormal.png", "buttons/StopDisabled.png", "buttons/SlowNormal.png",
  "buttons/SlowDisabled.png", "buttons/FastNormal.png", "buttons/FastDisabled.png", "buttons/preset_jump.png",
  "buttons/plus.png", "buttons/reduce.png", "buttons/ptz_start.png", "buttons/ptz_stop.png", "buttons/config.png",
  "buttons/removeUser.png", "buttons/checked.png", "buttons/user_admin.png", "buttons/user_operator.png",
  "buttons/MaximazeWindow.png", "buttons/SaveView.png",
  "icons/ambrel.png", "icons/flag.png", "icons/download.png", "icons/TimeDownload.png", "icons/delete.png",
  "icons/edit.png", "icons/cloud.png", "icons/map.png", "icons/View.png", "icons/Group.png", "icons/DVR_Connected.png",
  "icons/DVR_Disconnected.png", "icons/IPC_Connected.png", "icons/IPC_Disconnected.png", "icons/IPC_RealPlayed.png",
  "icons/Channel_Connected.png", "icons/Channel_Disconnected.png", "icons/PanelLeftArrow.png",
  "icons/PanelRightArrow.png", "icons/PanelUpArrow.png", "icons/PanelDownArrow.png", "icons/SystemConfig_nomal.png",
  "icons/wnd_backgroud.png", "icons/image_narrow.png", "icons/image_enlarg.png", "icons/iris_narrow.png",
  "icons/iris_enlarg.png", "icons/focus_narrow.png", "icons/focus_enlarg.png", "icons/extend.png",
  "icon/PreProgramSave.png", "icon/PreProgramResave.png", "icon/AddTourPlan.png",
  "image/alarmtip.gif", "image/loading_124_124.gif",
  "logos/logo_top_main.png", "logos/logo_top_login.png", "logos/logo_top2.png",
};

// The families: the nine splits of the video grid and the sixteen steps of
// a time download.
QStringList familyImages()
{
  QStringList out;
  // These are the cell counts of the splits, not a running index, so a new split has to be added
  // here by hand.
  for (int n : {1, 4, 6, 8, 9, 16, 25, 36, 64})
    out << QStringLiteral("buttons/split%1.png").arg(n);
  for (int n = 1; n <= 16; ++n)
    out << QStringLiteral("icons/TimeDownload%1.png").arg(n);
  return out;
}

// A file that can't be opened gives the same empty result as an empty file, so a caller that needs
// content has to check for it. Latin-1 turns each byte into one character, which leaves ASCII
// paths intact whatever else the file holds.
QString readAll(const QString& file)
{
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Every quoted picture path in the program's sources.
QStringList namedInSources(const QRegularExpression& pattern)
{
  // The pattern must have a capture group, since group 1 is what gets collected: the path without
  // its quotes.
  QStringList found;
  QDirIterator it(QStringLiteral(AMBREL_SOURCE_DIR "/app"), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString text = readAll(it.next());
    // The loop header has no step because next() in the body moves the iterator on.
    for (auto m = pattern.globalMatch(text); m.hasNext();)
      found << m.next().captured(1);
  }
  // A picture named in several places is then checked and reported once.
  found.removeDuplicates();
  return found;
}

// A path with "%1"-style holes names a family: at least one member exists.
bool existsInSkin(const QString& skin, const QString& relative)
{
  // Takes a path without a leading slash. A plain path must load itself; one with a hole is
  // satisfied by a single loadable match.
  const QString path = skinFolder(skin) + QLatin1Char('/') + relative;
  if (!relative.contains(QLatin1Char('%')))
    return !QPixmap(path).isNull();
  const QFileInfo info(path);
  QString wildcard = info.fileName();
  // "buttons/split%1.png" becomes the search "split*.png" in the buttons folder. Only the file
  // name is turned into a wildcard, so a hole in the folder part would stay literal and match
  // nothing.
  wildcard.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral("*"));
  const QStringList members = QDir(info.absolutePath()).entryList({wildcard}, QDir::Files);
  // The emptiness check has to come first, because first() must not be called on an empty list.
  return !members.isEmpty() && !QPixmap(info.absolutePath() + QLatin1Char('/') + members.first()).isNull();
}

class SkinManifestTest : public CAppTest {};

TEST_F(SkinManifestTest, EverySkinHoldsTheLayoutWithItsDoubleSizeTwins)
{
  QStringList images = familyImages();
  for (const char* image : kSkinImages)
    images << QLatin1String(image);
  for (const QString& skin : kSkins) {
    for (const QString& image : images) {
      SCOPED_TRACE((skin + QLatin1Char('/') + image).toStdString());
      const QPixmap pixmap(skinFolder(skin) + QLatin1Char('/') + image);
      ASSERT_FALSE(pixmap.isNull());
      // The GIF animations have no double-size twin to look for.
      if (image.endsWith(QLatin1String(".png"))) {
        const QString twin = QString(image).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        const QPixmap big(skinFolder(skin) + QLatin1Char('/') + twin);
        ASSERT_FALSE(big.isNull());
        // Both sizes are in pixels, so a 24 by 24 picture needs a twin of exactly 48 by 48.
        EXPECT_EQ(big.size(), pixmap.size() * 2);
      }
    }
    EXPECT_TRUE(QFileInfo::exists(skinFolder(skin) + QStringLiteral("/skin.xml")));
    EXPECT_TRUE(QFileInfo::exists(skinFolder(skin) + QStringLiteral("/style.ss")));
  }
}

TEST_F(SkinManifestTest, EverySkinPathNamedInTheSourcesExistsInBothSkins)
{
  // The optional slash stays outside the group, so "/buttons/Log.png" and "buttons/Log.png" both
  // yield the form existsInSkin() takes. The quotes on either side mean the literal must hold the
  // path and nothing else.
  const QStringList named = namedInSources(QRegularExpression(
      QStringLiteral("\"/?((?:buttons|icons|icon|image|logos)/[^\"]+\\.(?:png|gif))\"")));
  for (const QString& skin : kSkins) {
    for (const QString& relative : named)
      EXPECT_TRUE(existsInSkin(skin, relative)) << skin.toStdString() << ": " << relative.toStdString();
  }
}

TEST_F(SkinManifestTest, EveryResourcePathNamedInTheSourcesLoads)
{
  // The group keeps the ":/" prefix, which makes QPixmap read from the resources. Holes are not
  // expanded here, so each path has to load exactly as written.
  QStringList named = namedInSources(QRegularExpression(QStringLiteral("\"(:/[^\"]+\\.(?:png|gif))\"")));
  // Resource paths are case-sensitive, so the differing "resources" and "Resources" are two
  // separate places.
  named << QStringLiteral(":/resources/images/record.png") << QStringLiteral(":/Resources/images/cleartext.png");
  // The six split buttons of the grid's tool bar, named by their place.
  for (int n = 1; n <= 6; ++n) {
    named << QStringLiteral(":/resources/images/button%1 normal.png").arg(n)
          << QStringLiteral(":/resources/images/button%1 press.png").arg(n);
  }
  for (const QString& path : named)
    EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
}

TEST_F(SkinManifestTest, EveryPictureTheStyleSheetsNameExists)
{
  const QRegularExpression url(QStringLiteral("url\\(\\s*([^)\\s]+)\\s*\\)"));
  for (const QString& skin : kSkins) {
    const QString sheet = readAll(skinFolder(skin) + QStringLiteral("/style.ss"));
    // Without this stop an unreadable sheet would simply produce no matches to check.
    ASSERT_FALSE(sheet.isEmpty());
    int count = 0;
    for (auto m = url.globalMatch(sheet); m.hasNext(); ++count) {
      QString target = m.next().captured(1);
      // The marker is ten characters long, so mid(10) leaves a path relative to the skin folder.
      // Other targets go to QPixmap unchanged.
      if (target.startsWith(QLatin1String("@skinpath/")))
        EXPECT_TRUE(existsInSkin(skin, target.mid(10))) << skin.toStdString() << ": " << target.toStdString();
      else
        EXPECT_FALSE(QPixmap(target).isNull()) << target.toStdString();
    }
    // Guards against a pattern that no longer matches the sheet's notation, which would let the
    // loop pass without checking anything.
    EXPECT_GT(count, 5);
  }
}

TEST_F(SkinManifestTest, TheAnimationsPlayWithSeveralFramesOfTheirSize)
{
  const struct {
    const char* file;
    QSize size;
  } animations[] = {{"image/alarmtip.gif", QSize(48, 48)}, {"image/loading_124_124.gif", QSize(124, 124)}};
  for (const QString& skin : kSkins) {
    for (const auto& a : animations) {
      SCOPED_TRACE((skin + QLatin1Char('/') + QLatin1String(a.file)).toStdString());
      QMovie movie(skinFolder(skin) + QLatin1Char('/') + QLatin1String(a.file));
      ASSERT_TRUE(movie.isValid());
      EXPECT_GT(movie.frameCount(), 4);
      QList<QImage> frames;
      for (int i = 0; i < movie.frameCount(); ++i) {
        // Frames are stepped in order without starting playback, so no event loop or timer is
        // involved.
        ASSERT_TRUE(i == 0 ? movie.jumpToFrame(0) : movie.jumpToNextFrame());
        frames << movie.currentImage();
        ASSERT_EQ(frames.last().size(), a.size);
      }
      // The delays come from the file itself: QMovie takes the time it spent
      // decoding off its next delay, which reads 0 on a busy machine.
      QImageReader reader(movie.fileName());
      for (int i = 0; i < movie.frameCount(); ++i) {
        // The frame must be read first: nextImageDelay() then tells how long that frame stays
        // before the next.
        ASSERT_FALSE(reader.read().isNull());
        EXPECT_GT(reader.nextImageDelay(), 0);
      }
      // Something moves: the middle frame differs from the first.
      EXPECT_NE(frames.first(), frames[frames.size() / 2]);
    }
  }
}

TEST_F(SkinManifestTest, TheAlarmSoundsArePcmForEveryShippedLanguage)
{
  for (const char* language : {"en_US", "de_DE"}) {
    for (const char* name : {"motion.wav", "cover.wav", "lost.wav", "outAlarm.wav"}) {
      SCOPED_TRACE(std::string(language) + "/" + name);
      QFile file(QStringLiteral(AMBREL_BIN_DIR "/sound/%1/%2").arg(QLatin1String(language), QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray wav = file.readAll();
      // The fixed offsets below reach up to byte 44, so a shorter file has to end the test here.
      ASSERT_GE(wav.size(), 44);
      EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
      EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
      const uchar* d = reinterpret_cast<const uchar*>(wav.constData());
      // The RIFF size field leaves out the first eight bytes, the tag and the field itself.
      EXPECT_EQ(qFromLittleEndian<quint32>(d + 4), quint32(wav.size() - 8));
      EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1);   // PCM
      EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1);   // mono
      const quint32 rate = qFromLittleEndian<quint32>(d + 24);
      EXPECT_GE(rate, 8000u);
      EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), 16);  // bits
      // Bytes per second for one channel of two-byte samples: 8000 samples make 16000 bytes.
      EXPECT_EQ(qFromLittleEndian<quint32>(d + 28), rate * 2);
      // Finding the tag at 36 means a 16-byte format block with no other chunk before the samples.
      EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
      const quint32 bytes = qFromLittleEndian<quint32>(d + 40);
      // The samples must run to the end of the file, with no chunk after them.
      EXPECT_EQ(bytes, quint32(wav.size() - 44));
      EXPECT_GT(bytes, rate / 2);  // at least a quarter of a second
    }
  }
}

}  // namespace
