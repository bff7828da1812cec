// Every registered screenshot scene renders under a real X server into a
// picture that is not blank, without asking for a missing image.
#include "AppTestSupport.h"

#include <QImage>
#include <QProcess>
#include <QSet>

#include <string>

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

// The scenes are rendered in shards, each shard a test of its own with an X
// server of its own, so that they render side by side: scene i of the sorted
// list falls to shard i modulo the shard count, which spreads each group of
// similar scenes over all shards. Together the shards render every scene.
// The shards start before the shorter tests (their COST), so each may take
// minutes before it holds a run up; each shard more costs one more test
// process and X server.
constexpr int kShotShards = 8;

class ShotScenesTest : public CAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShotScenesTest, EverySceneRendersAndShowsNoMissingImage)
{
  const QStringList names = sceneNames();
  ASSERT_TRUE(names.contains(QStringLiteral("skin-default")));
  ASSERT_TRUE(names.contains(QStringLiteral("skin-light")));
  for (int index = GetParam(); index < names.size(); index += kShotShards) {
    const QString& name = names.at(index);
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

INSTANTIATE_TEST_SUITE_P(Shards, ShotScenesTest, ::testing::Range(0, kShotShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param) + "Of" + std::to_string(kShotShards);
                         });

}  // namespace
