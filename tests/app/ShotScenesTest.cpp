// Every registered screenshot scene renders under a real X server into a
// picture that is not blank, without asking for a missing image.
#include "AppTestSupport.h"

#include <QImage>
#include <QProcess>
#include <QSet>

namespace {

const QString kShots = QStringLiteral(AMBREL_BIN_DIR "/ambrel-shots");

QStringList sceneNames()
{
  QProcess list;
  list.start(kShots, {QStringLiteral("--list")});
  if (!list.waitForFinished(60000) || list.exitCode() != 0)
    return {};
  return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ShotScenesTest : public CAppTest {};

TEST_F(ShotScenesTest, EverySceneRendersAndShowsNoMissingImage)
{
  const QStringList names = sceneNames();
  ASSERT_TRUE(names.contains(QStringLiteral("skin-default")));
  ASSERT_TRUE(names.contains(QStringLiteral("skin-light")));
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString out = homePath(name + QStringLiteral(".png"));
    QProcess shot;
    shot.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shot.start(kShots, {QStringLiteral("--scene"), name, QStringLiteral("--out"), out});
    ASSERT_TRUE(shot.waitForFinished(120000));
    EXPECT_EQ(shot.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shot.exitCode(), 0) << "exit code 3 means a missing image";
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 200);
    EXPECT_GE(image.height(), 150);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3)
        colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 32) << "the picture is close to blank";
  }
}

}  // namespace
