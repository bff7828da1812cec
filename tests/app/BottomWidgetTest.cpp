// The main window's status strip: its form as the window creates it.
#include "BottomWidget.h"

#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace BottomWidgetTest {

TEST(CBottomWidget, FourLabelsInARowOfTheForm)
{
  CBottomWidget strip;
  EXPECT_EQ(strip.size(), QSize(535, 30));
  EXPECT_EQ(strip.windowTitle(), QStringLiteral("CBottomWidget"));
  // The row is looked up by object name, so renaming it in the form fails here, before its layout
  // is used.
  auto* row = strip.findChild<QWidget*>(QStringLiteral("horizontalLayoutWidget"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->geometry(), QRect(10, 0, 420, 30));
  auto* layout = qobject_cast<QHBoxLayout*>(row->layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->objectName(), QStringLiteral("horizontalLayout"));
  EXPECT_EQ(layout->spacing(), 6);
  // A default QMargins is zero on all four sides.
  EXPECT_EQ(layout->contentsMargins(), QMargins());
  const struct {
    const char* name;
    QString text;
    // False claims only that the alignment is not exactly Qt::AlignCenter; it does not say which
    // one the label has.
    bool centred;
  } labels[] = {{"labelUserTag", QStringLiteral("User:"), true},
                {"labelUser", QStringLiteral("admin"), true},
                {"labelTimeTag", QStringLiteral("Time:"), true},
                {"labelTime", QStringLiteral("2014/12/20  12:00:00"), false}};
  // Asserted, not expected: the loop calls itemAt(i)->widget() for 0 to 3, and itemAt gives null
  // past the end.
  ASSERT_EQ(layout->count(), 4);
  for (int i = 0; i < 4; ++i) {
    // Labels are taken by their place in the layout, so the table's order is the order from first
    // to last in the row.
    auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->objectName(), QLatin1String(labels[i].name));
    EXPECT_EQ(label->text(), labels[i].text) << labels[i].name;
    EXPECT_EQ(label->alignment() == Qt::AlignCenter, labels[i].centred) << labels[i].name;
    EXPECT_EQ(label->styleSheet(),
              QStringLiteral("color:rgb(92,101,118);font-family:Arial Black;font-size:16px;"));
  }
}

}  // namespace BottomWidgetTest
