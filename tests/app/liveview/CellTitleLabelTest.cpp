// A video cell's title in the room its bar leaves: whole where it fits, else
// the device's name gives way before the channel's, which tells the cells of
// one recorder apart.
#include "liveview/CellTitleLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

TEST(CCellTitleLabel, TheChannelStaysReadableAsTheRoomShrinks)
{
  CCellTitleLabel label(nullptr);
  const QFontMetrics metrics = label.fontMetrics();
  const QString title = QStringLiteral("Front Door Recorder - CH01");
  const QString ellipsis(QChar(0x2026));
  const int whole = metrics.horizontalAdvance(title);
  const int tail = metrics.horizontalAdvance(QStringLiteral(" - CH01"));
  const struct {
    const char* name;
    int width;
    QString shown;
  } cases[] = {
      {"room for all", whole + 4, title},
      {"the device shortened", tail + metrics.horizontalAdvance(QStringLiteral("Fro") + ellipsis) + 1,
       metrics.elidedText(QStringLiteral("Front Door Recorder"), Qt::ElideRight,
                          metrics.horizontalAdvance(QStringLiteral("Fro") + ellipsis) + 1) +
           QStringLiteral(" - CH01")},
      {"two letters of the device tell nothing",
       tail + metrics.horizontalAdvance(QStringLiteral("Fr") + ellipsis) + 1, QStringLiteral("CH01")},
      {"the channel alone", metrics.horizontalAdvance(QStringLiteral("CH01")) + 1, QStringLiteral("CH01")},
      {"no room", 0, QString()},
  };
  label.setText(title);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    label.resize(c.width, 20);
    EXPECT_EQ(label.shownText(), c.shown);
  }
  // Channels of one recorder differ at their ends: a channel too long for the
  // room keeps its end.
  label.setText(QStringLiteral("Shop Recorder - Demo 4-channel recorder 12"));
  label.resize(metrics.horizontalAdvance(QStringLiteral("Demo 4-chan")) + 2, 20);
  EXPECT_TRUE(label.shownText().endsWith(QStringLiteral("12"))) << qPrintable(label.shownText());
  EXPECT_TRUE(label.shownText().contains(ellipsis));
  EXPECT_GT(label.readableWidth(), label.width()) << "the channel's name needs more room than it has";
  label.resize(label.readableWidth(), 20);
  EXPECT_EQ(label.shownText(), QStringLiteral("Demo 4-channel recorder 12")) << "whole in its readable width";

  label.setText(QStringLiteral("Garage camera without a channel"));
  label.resize(metrics.horizontalAdvance(QStringLiteral("Garage")) + 10, 20);
  EXPECT_TRUE(label.shownText().endsWith(ellipsis)) << "a camera's name ends in an ellipsis";
  EXPECT_TRUE(label.shownText().startsWith(QStringLiteral("Ga")));
}
