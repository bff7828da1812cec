// The channel-name dialog on real widgets: its rows for the counts a record
// gives, its toast for titles too long for their slots, and the block it
// offers back.
#include "deviceconfig/general/ChannelNameSet.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstring>

namespace channel_name_set_test {

QByteArray titleBlock()
{
  QByteArray block(CChannelNameSet::kBlockBytes, '\0');
  for (int i = 0; i < CChannelNameSet::kSlots; ++i) {
    const QByteArray title = "CAM " + QByteArray::number(i + 1);
    std::memcpy(block.data() + 64 * i, title.constData(), size_t(title.size()));
  }
  return block;
}

// What the grid holds at a row and column: a label's or an edit's text, "spacer", or "".
QString cell(QGridLayout* grid, int row, int column)
{
  QLayoutItem* item = grid->itemAtPosition(row, column);
  if (!item)
    return QString();
  if (auto* label = qobject_cast<QLabel*>(item->widget()))
    return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(item->widget()))
    return edit->text();
  if (item->widget())
    return QStringLiteral("spacer");
  return QStringLiteral("buttons");
}

}  // namespace channel_name_set_test

TEST(CChannelNameSet, RowsHoldTwoPairsAndTheButtonsFollowTheLastRow)
{
  using namespace channel_name_set_test;
  const QByteArray block = titleBlock();
  const struct {
    int total;
    QList<QStringList> rows;  // columns 0 to 4 of each row before the buttons
    int buttonRow;
  } cases[] = {
      {4,
       {{"ChannelName1", "CAM 1", "spacer", "ChannelName2", "CAM 2"},
        {"ChannelName3", "CAM 3", "spacer", "ChannelName4", "CAM 4"}},
       2},
      {3, {{"ChannelName1", "CAM 1", "spacer", "ChannelName2", "CAM 2"}, {"ChannelName3", "CAM 3", "spacer", "", ""}}, 2},
      {0, {}, 0},
      {40, {}, 16},  // the block has 32 slots: no more rows than that
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    CChannelNameSet dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ChannelName Setting"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    dialog.setChannelNames(block.constData(), c.total);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    int left = 0, top = 0, right = 0, bottom = 0;
    grid->getContentsMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(QList<int>({left, top, right, bottom}), QList<int>({40, 60, 40, 20}));
    for (int row = 0; row < c.rows.size(); ++row) {
      QStringList shown;
      for (int column = 0; column < 5; ++column)
        shown << cell(grid, row, column);
      EXPECT_EQ(shown, c.rows.at(row)) << "row " << row;
    }
    EXPECT_EQ(cell(grid, c.buttonRow, 0), QStringLiteral("buttons"));
    EXPECT_EQ(grid->rowCount(), c.buttonRow + 1);
    EXPECT_EQ(dialog.lineEdits().size(), qMin(c.total, 32));
    for (QLineEdit* edit : dialog.lineEdits())
      EXPECT_EQ(edit->size(), QSize(120, 25));
  }
}

TEST(CChannelNameSet, ATitleOf64BytesWarnsOnEveryChangeAndTheBlockComesBack)
{
  using namespace channel_name_set_test;
  const QByteArray block = titleBlock();
  CChannelNameSet dialog;
  dialog.setChannelNames(block.constData(), 2);
  FancyMessageBox::instance()->setText(QString());
  QLineEdit* second = dialog.lineEdits().at(1);
  second->setText(QString(63, QLatin1Char('x')));
  EXPECT_EQ(FancyMessageBox::instance()->text(), QString());
  second->setText(QString(64, QLatin1Char('x')));
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("The channel name is too long!"));
  FancyMessageBox::instance()->setText(QString());
  second->setText(QString(65, QLatin1Char('x')));
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("The channel name is too long!"));
  FancyMessageBox::instance()->setText(QString());
  second->setText(QString(63, QLatin1Char('x')));
  EXPECT_EQ(FancyMessageBox::instance()->text(), QString());

  // The text stays as typed; the block gives it back zero-terminated in its slot.
  dialog.lineEdits().at(0)->setText(QStringLiteral("Gate"));
  QByteArray back(CChannelNameSet::kBlockBytes, '\x55');
  dialog.channelNames(back.data());
  QByteArray expected = block;
  std::memset(expected.data(), 0, 128);
  std::memcpy(expected.data(), "Gate", 4);
  std::memset(expected.data() + 64, 'x', 63);
  EXPECT_EQ(back, expected);
}
