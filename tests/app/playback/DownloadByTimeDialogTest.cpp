// The two dialogs of a download by time: the range checks against the
// record, the focus hand-over, and the choices after a finished download.
#include "playback/DownloadByTimeDialog.h"
#include "playback/DownloadByTimeFinishedDialog.h"

#include "AppTestSupport.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <cstring>

namespace DownloadByTimeDialogTest {

// Checks the dialog that picks a time range inside a record and the one that offers the next step
// after a download. A single record, built from the two times below, sets the limits, and the
// range cases move its ends by seconds to reach each boundary. Refusals are read from the shared
// message box, which the fixture clears before each test. Dialogs that run through exec() are
// driven by a timer queued beforehand, because exec() blocks until the dialog closes.
const QDateTime kBegin(QDate(2026, 3, 10), QTime(9, 0, 5));
const QDateTime kEnd(QDate(2026, 3, 10), QTime(9, 30, 45));

Tarsk_RecordInfo deviceRecord()
{
  Tarsk_RecordInfo record;
  // Gives the fields that are not set below a defined value of zero.
  std::memset(&record, 0, sizeof record);
  record.DeviceId = 2;
  record.Source = 1;
  // The record keeps seconds since the epoch, so the dialog has to turn them back into the same
  // local date and time, seconds included.
  record.BeginTime = kBegin.toSecsSinceEpoch();
  record.EndTime = kEnd.toSecsSinceEpoch();
  return record;
}

QString toast()
{
  return FancyMessageBox::instance()->text();
}

}  // namespace DownloadByTimeDialogTest

using namespace DownloadByTimeDialogTest;

class CDownloadByTimeDialogTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    FancyMessageBox::instance()->setText(QString());
  }

  // Handed to each dialog by address; as a member of the fixture it outlives the dialogs, which
  // are local to the tests.
  Tarsk_RecordInfo m_record = deviceRecord();
};

TEST_F(CDownloadByTimeDialogTest, ShowsTheRecordsRangeWithTwoCommonButtons)
{
  CDownloadByTimeDialog dialog(&m_record);
  EXPECT_EQ(dialog.beginDateTime(), kBegin);
  EXPECT_EQ(dialog.endDateTime(), kEnd);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->contentsMargins(), QMargins(10, 25, 10, 10));
  EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(), QStringLiteral("begin time:"));
  EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), dialog.beginEdit());
  EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget())->text(), QStringLiteral("end time:"));
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), dialog.endEdit());
  for (QToolButton* button : {dialog.downloadButton(), dialog.cancelButton()}) {
    EXPECT_EQ(button->objectName(), QStringLiteral("CommonToolButton"));
    EXPECT_EQ(button->height(), 25);
    EXPECT_GE(button->width(), 85);
    // The width of 85 is a minimum: a longer text has to widen the button.
    EXPECT_GE(button->width(), button->sizeHint().width()) << "the text is not cut";
  }
  EXPECT_EQ(dialog.downloadButton()->text(), QStringLiteral("Download"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(CDownloadByTimeDialogTest, AcceptsOnlyARangeInsideTheRecordWithItsBeginFirst)
{
  // An equal begin and end is accepted. When both ends lie outside, the begin is reported, so it
  // is checked first. The last case runs from 09:10:05 to 09:05:05, both inside the record, so the
  // order alone can refuse it.
  const struct {
    const char* name;
    QDateTime begin;
    QDateTime end;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"the whole record", kBegin, kEnd, nullptr},
      {"a part", kBegin.addSecs(60), kEnd.addSecs(-60), nullptr},
      {"one second", kBegin.addSecs(60), kBegin.addSecs(60), nullptr},
      {"begin a second early", kBegin.addSecs(-1), kEnd,
       "begin time less than record begin time, please reset begin time"},
      {"end a second late", kBegin, kEnd.addSecs(1), "end time more than record end time, please reset end time"},
      {"both outside: the begin is named", kBegin.addSecs(-1), kEnd.addSecs(1),
       "begin time less than record begin time, please reset begin time"},
      {"begin after end", kBegin.addSecs(600), kBegin.addSecs(300),
       "begin time more than end time, please reset begin time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FancyMessageBox::instance()->setText(QString());
    // A new dialog for each case, so that neither its result nor its times carry over from the one
    // before.
    CDownloadByTimeDialog dialog(&m_record);
    dialog.show();
    dialog.beginEdit()->setDateTime(c.begin);
    dialog.endEdit()->setDateTime(c.end);
    dialog.downloadButton()->click();
    if (!c.refusal) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_TRUE(toast().isEmpty());
      EXPECT_EQ(dialog.beginDateTime(), c.begin);
      EXPECT_EQ(dialog.endDateTime(), c.end);
    } else {
      EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
      EXPECT_EQ(toast(), QString::fromLatin1(c.refusal));
    }
  }
}

TEST_F(CDownloadByTimeDialogTest, DownloadHandsTheFocusOverSoThatATypedValueCounts)
{
  CDownloadByTimeDialog dialog(&m_record);
  dialog.show();
  // A widget gets the keyboard focus only in the active window, so the window is activated and the
  // events processed before the focus is checked.
  QApplication::setActiveWindow(&dialog);
  dialog.beginEdit()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(dialog.beginEdit()->hasFocus());
  dialog.endEdit()->setDateTime(kEnd.addSecs(1));  // refused: the dialog stays
  // Each OK moves the focus to the other edit, first from begin to end and then back. Losing the
  // focus makes an edit take over text that is still being typed.
  dialog.onOK();
  EXPECT_TRUE(dialog.endEdit()->hasFocus());
  dialog.onOK();
  EXPECT_TRUE(dialog.beginEdit()->hasFocus());
}

TEST_F(CDownloadByTimeDialogTest, CancelRejects)
{
  CDownloadByTimeDialog dialog(&m_record);
  // Fires once exec() has started its event loop; without it the call below would wait for a user.
  QTimer::singleShot(0, dialog.cancelButton(), &QToolButton::click);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(CDownloadByTimeDialogTest, TheFinishedDialogReportsItsThreeChoicesAndNoneWhenClosed)
{
  const struct {
    CDownloadByTimeFinishedDialog::Choice choice;
    const char* text;
  } cases[] = {
      {CDownloadByTimeFinishedDialog::OpenFilePath, "Open file path"},
      {CDownloadByTimeFinishedDialog::ContinueDownload, "Continue download"},
      {CDownloadByTimeFinishedDialog::Cancel, "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CDownloadByTimeFinishedDialog dialog;
    QToolButton* button = dialog.button(c.choice);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(button->objectName(), QStringLiteral("CommonToolButton"));
    EXPECT_EQ(button->height(), 30);
    EXPECT_GE(button->width(), 155);
    EXPECT_GE(button->width(), button->sizeHint().width()) << "the text is not cut";
    // The Choice values follow the order of the buttons in the layout, counted from 1, so
    // reordering either one alone breaks this.
    EXPECT_EQ(dialog.layout()->indexOf(button), c.choice - 1);
    QTimer::singleShot(0, button, &QToolButton::click);
    dialog.exec();
    EXPECT_EQ(dialog.choice(), c.choice);
  }
  CDownloadByTimeFinishedDialog closed;
  // Closes the window without pressing a button, which must not be reported as one of the three
  // choices.
  QTimer::singleShot(0, &closed, &QDialog::close);
  closed.exec();
  EXPECT_EQ(closed.choice(), CDownloadByTimeFinishedDialog::NoChoice);
}
