// The partition dialog on real widgets: what typing into either box does to
// the other, the 1 GB minimum of both parts at OK, and Cancel.
#include "deviceconfig/storage/DiskPartitionWidget.h"

#include "widgets/FancyMessageBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Empties the box and types the text key by key, as the operator would.
void retype(QLineEdit* box, const QString& typed)
{
  box->setFocus();
  box->selectAll();
  // With the whole text selected, one Backspace empties the box, so the dialog also passes through
  // the empty state before the first typed key arrives.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, typed);
}

}  // namespace

// Each row gets a fresh dialog, types into one box and then compares both texts and both size
// members before OK is pressed. The two sizes must add up to the total after the typing, whether
// or not OK would take them.
TEST(CDiskPartitionWidgetTest, TheTwoBoxesKeepTheTotalAndOkWantsOneGigabyteEach)
{
  struct Row {
    const char* name;
    int record, picture, total;
    // Takes the dialog as an argument because the table is built before any dialog exists.
    std::function<void(CDiskPartitionWidget&)> type;
    const char* recordBox;
    const char* pictureBox;
    int recordMB, pictureMB;
    bool accepted;     // after OK
    const char* toast; // what OK says when it stays
  };
  const auto intoPicture = [](const char* typed) {
    // The pointer is captured, not the text. It stays valid because the rows pass string literals.
    return [typed](CDiskPartitionWidget& d) { retype(d.pictureBox(), QLatin1String(typed)); };
  };
  const auto intoRecord = [](const char* typed) {
    return [typed](CDiskPartitionWidget& d) { retype(d.recordBox(), QLatin1String(typed)); };
  };
  // Typing 4000 goes through 4, 40 and 400, which all fit into 3000; only the last key exceeds the
  // disk and turns the box itself into 3000. Letters differ: the text "ab" stays while the size
  // counts as 0.
  const Row rows[] = {
      {"1000 of 3000 for pictures leaves 2000 for records", 2000, 1000, 3000, intoPicture("1000"), "2000", "1000",
       2000, 1000, false, "Snap partition size can not be less than 1G"},
      {"more than the disk for pictures takes the whole disk", 1500, 1500, 3000, intoPicture("4000"), "0", "3000", 0,
       3000, false, "Record partition size can not be less than 1G"},
      {"a negative record part gives the disk to pictures", 1500, 1500, 3000, intoRecord("-5"), "0", "3000", 0, 3000,
       false, "Record partition size can not be less than 1G"},
      {"letters for pictures stay, reading as none", 1500, 1500, 3000, intoPicture("ab"), "3000", "ab", 3000, 0, false,
       "Snap partition size can not be less than 1G"},
      {"below 2048 in all one part is always short", 1000, 1000, 2000, intoRecord("1024"), "1024", "976", 1024, 976,
       false, "Snap partition size can not be less than 1G"},
      {"1024 and 1024 of 2048 are taken", 1000, 1048, 2048, intoPicture("1024"), "1024", "1024", 1024, 1024, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The message box is shared by all rows. Without the reset, the last row, which expects no
    // toast, would find the refusal of the row before it.
    FancyMessageBox::instance()->setText(QString());
    CDiskPartitionWidget dialog;
    dialog.recordSizeMB = row.record;
    dialog.pictureSizeMB = row.picture;
    dialog.totalSizeMB = row.total;
    // Unlike exec(), open() returns at once, so the test can type and click. The sizes are set
    // before it because the boxes are expected to show them right after.
    dialog.open();
    EXPECT_EQ(dialog.recordBox()->text(), QString::number(row.record));
    EXPECT_EQ(dialog.pictureBox()->text(), QString::number(row.picture));
    row.type(dialog);
    EXPECT_EQ(dialog.recordBox()->text(), QLatin1String(row.recordBox));
    EXPECT_EQ(dialog.pictureBox()->text(), QLatin1String(row.pictureBox));
    EXPECT_EQ(dialog.recordSizeMB, row.recordMB);
    EXPECT_EQ(dialog.pictureSizeMB, row.pictureMB);
    EXPECT_EQ(dialog.totalSizeMB, row.total);
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
    // Visibility tells a refused OK from a closed dialog, since the result is not Accepted in
    // either a refusal or a cancel.
    EXPECT_EQ(dialog.isVisible(), !row.accepted);
    EXPECT_EQ(FancyMessageBox::instance()->text(), QLatin1String(row.toast));
  }
}

TEST(CDiskPartitionWidgetTest, CancelRejectsAndIsFramelessAtItsSize)
{
  CDiskPartitionWidget dialog;
  dialog.recordSizeMB = dialog.pictureSizeMB = 2048;
  dialog.totalSizeMB = 4096;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Partiton"));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(dialog.size(), QSize(CDiskPartitionWidget::kWidth, CDiskPartitionWidget::kHeight));
  dialog.open();
  dialog.cancelButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Rejected is also the result of a dialog still open, so only this check proves that the click
  // closed it.
  EXPECT_FALSE(dialog.isVisible());
}
