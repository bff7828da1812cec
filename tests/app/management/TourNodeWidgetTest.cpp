// A tour project's card and its split preview, without the core: the title,
// the signals that carry the project id, and the lines the preview draws.
#include "management/TourNodeWidget.h"
#include "management/TourNodeWnd.h"

#include "AppTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>

#include <cstring>

namespace TourNodeWidgetTest {

// Builds the record a card is given, with no store behind it. Only name, stay and split are set;
// the rest stays zero.
Tarsk_ProjectInfo project(const char* name, int stay, int windows)
{
  Tarsk_ProjectInfo record{};
  // Copying one byte less than the field holds keeps the zero at its end, which strncpy would not
  // write for a name that fills it.
  std::strncpy(record.Tour.Name, name, sizeof record.Tour.Name - 1);
  record.Tour.StayTime = stay;
  record.Tour.WindowMode = windows;
  return record;
}

// The rows of column x that the preview draws white.
QList<int> whiteRows(const QImage& picture, int x)
{
  // The colour must match exactly, so a blended or smoothed line would not count.
  QList<int> rows;
  for (int y = 0; y < picture.height(); ++y)
    if (picture.pixelColor(x, y) == QColor(Qt::white))
      rows << y;
  return rows;
}

// The records from project() go straight into the widgets, and signal spies stand where the
// configuration page would listen.
class CTourNodeWidgetTest : public CAppTest {};

TEST_F(CTourNodeWidgetTest, ACardShowsNameAndStayAndReportsItsProject)
{
  // These are the values of a card before setProject; its id of -1 marks that no project is set.
  CTourNodeWidget card;
  EXPECT_EQ(card.size(), QSize(150, 135));
  EXPECT_EQ(card.title(), QStringLiteral("Project 1"));
  EXPECT_EQ(card.projectId(), -1);
  EXPECT_EQ(card.closeButton()->objectName(), QStringLiteral("TabCloseButton"));
  EXPECT_EQ(card.closeButton()->size(), QSize(20, 20));
  EXPECT_FALSE(card.closeButton()->accessibleName().isEmpty());
  EXPECT_EQ(card.preview()->objectName(), QStringLiteral("TourNodeWnd"));
  EXPECT_EQ(card.preview()->windowCount(), 4);

  card.setProject(7, project("Lobby", 10, 9));
  EXPECT_EQ(card.title(), QStringLiteral("Lobby--Stay 10 S"));
  EXPECT_EQ(card.projectId(), 7);
  EXPECT_EQ(card.preview()->windowCount(), 9);
  // The name holds a place marker and a tag on purpose: both must come out as typed, neither
  // filled in by the text formatting nor read as markup by the label.
  card.setProject(8, project("Gate %3 <b>", 120, 16));
  EXPECT_EQ(card.title(), QStringLiteral("Gate %3 <b>--Stay 120 S"));
  EXPECT_EQ(card.findChild<QLabel*>()->textFormat(), Qt::PlainText);

  // A name too long for the card is shortened, and whole on hovering.
  card.setProject(9, project("A very long name of a tour round", 30, 4));
  const QString whole = QStringLiteral("A very long name of a tour round--Stay 30 S");
  // title() gives the full text even while the label shows a shortened one.
  EXPECT_EQ(card.title(), whole);
  auto* title = card.findChild<QLabel*>();
  // 0x2026 is the ellipsis character.
  EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
  EXPECT_EQ(title->toolTip(), whole);
  // A short name after a long one has to clear the tooltip, or the old name would still appear on
  // hovering.
  card.setProject(8, project("Gate", 120, 16));
  EXPECT_TRUE(title->toolTip().isEmpty());

  QSignalSpy edit(&card, &CTourNodeWidget::edit);
  QSignalSpy remove(&card, &CTourNodeWidget::remove);
  card.preview()->click();
  card.closeButton()->click();
  ASSERT_EQ(edit.count(), 1);
  ASSERT_EQ(remove.count(), 1);
  // The card has held the ids 7, 8, 9 and 8 again; the signals must carry the latest.
  EXPECT_EQ(edit.first().first().toInt(), 8);
  EXPECT_EQ(remove.first().first().toInt(), 8);
}

TEST_F(CTourNodeWidgetTest, ThePreviewDrawsSquareSplitsAndLeavesOthersGray)
{
  // A width of 120 divides evenly by every side in the table. A height of 96 does not divide by 5,
  // which tests the rounding: the lines fall on rows 19, 38, 57 and 76.
  constexpr int kW = 120;
  constexpr int kH = 96;
  // Only the squares from 4 up are drawn as splits. One window counts as plain gray although 1 is
  // a square, as do 0, 6 and 8.
  const struct {
    int windows;
    int side;  // 0: plain gray
  } cases[] = {{4, 2}, {9, 3}, {16, 4}, {25, 5}, {36, 6}, {64, 8}, {1, 0}, {6, 0}, {8, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windows);
    CTourNodeWnd preview;
    preview.setWindowCount(c.windows);
    preview.resize(kW, kH);
    // grab() renders the widget without showing it.
    const QImage picture = preview.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(kW, kH));
    QList<int> expectedRows;
    QSet<int> lineColumns;
    // The last step, k equal to the side, lands on the picture's edge and is left out of the rows:
    // for four windows row 48 counts and row 96 does not. With side 0 the loop never runs, so
    // nothing is divided by zero.
    for (int k = 1; k <= c.side; ++k) {
      if (k * kH / c.side < kH)
        expectedRows << k * kH / c.side;
      lineColumns.insert(k * kW / c.side);
    }
    // A column clear of the vertical lines: only the horizontal ones cross it.
    EXPECT_EQ(whiteRows(picture, 3), expectedRows);
    // Even the finest split, 64 windows, has its first lines at row 12 and column 15, so this
    // pixel is always background.
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(Qt::gray));
    if (c.side > 0)
      EXPECT_EQ(picture.pixelColor(kW / c.side, 3), QColor(Qt::white));
    else
      EXPECT_TRUE(whiteRows(picture, kW / 2).isEmpty());
    EXPECT_EQ(CTourNodeWnd::squareSide(c.windows), c.side);
  }
}

}  // namespace TourNodeWidgetTest
