// The save-view dialog: the name it hands over, as typed and at most 32
// characters, and the cases where it hands over nothing.
#include "liveview/AddViewProjectDlg.h"

#include "AppTestSupport.h"
#include "widgets/FancyMessageBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using CAddViewProjectDlgTest = CAppTest;

TEST_F(CAddViewProjectDlgTest, ItsFormStandsAsTheOperatorSeesIt)
{
  CAddViewProjectDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add View"));
  EXPECT_EQ(dialog.size(), QSize(350, 200));
  // Qt 5 gives dialogs a help button in the title bar by default, so the dialog has to clear this
  // flag itself.
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_EQ(dialog.nameEdit()->placeholderText(), QStringLiteral("Input view name please"));
  EXPECT_EQ(dialog.nameEdit()->maxLength(), 32);
  EXPECT_EQ(dialog.nameEdit()->height(), 30);
  EXPECT_EQ(dialog.saveButton()->text(), QStringLiteral("Save"));
  EXPECT_EQ(dialog.saveButton()->size(), QSize(80, 35));
  EXPECT_EQ(dialog.saveButton()->objectName(), QStringLiteral("CommonToolButton"));
}

TEST_F(CAddViewProjectDlgTest, SaveHandsOverTheNameAsTypedAndCloses)
{
  // Nothing is trimmed: a name of blanks only counts as a name and is handed over unchanged. The
  // limit counts QChar units and not bytes, so 32 wide characters fit just as 32 letters do.
  const struct {
    const char* name;
    QString typed;
    QString emitted;
  } cases[] = {
      {"a plain name", QStringLiteral("Entrance"), QStringLiteral("Entrance")},
      {"only blanks", QStringLiteral("   "), QStringLiteral("   ")},
      {"blanks around", QStringLiteral(" Yard "), QStringLiteral(" Yard ")},
      {"a 33rd character is refused", QString(33, QLatin1Char('x')), QString(32, QLatin1Char('x'))},
      {"32 wide characters", QString(33, QChar(0x76D1)), QString(32, QChar(0x76D1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CAddViewProjectDlg dialog;
    QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
    // Shown first, so that the dialog being hidden at the end is the work of the save button.
    dialog.show();
    // Typing goes through the same length check as keys (which the test
    // cannot send for characters outside ASCII).
    dialog.nameEdit()->insert(c.typed);
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Stops the case if nothing was emitted, as the next line reads the first signal.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), c.emitted);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST_F(CAddViewProjectDlgTest, AnEmptyNameIsAskedForAndTheDialogStaysOpen)
{
  CAddViewProjectDlg dialog;
  QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
  dialog.show();
  // The message box is one shared object, so its text is cleared; otherwise a message from earlier
  // could satisfy the check.
  FancyMessageBox::instance()->setText(QString());
  QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("Input view name!"));
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_TRUE(dialog.isVisible());
  dialog.hide();
}

TEST_F(CAddViewProjectDlgTest, ExecIsRejectedAfterSaveAndAfterClosingOnlySaveEmits)
{
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "close");
    CAddViewProjectDlg dialog;
    QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
    // exec() does not return until the dialog closes, so the steps are queued beforehand and run
    // inside its event loop.
    QTimer::singleShot(0, &dialog, [&] {
      // The name is filled in for both runs, so closing is shown to emit nothing even when there
      // is a name to save.
      dialog.nameEdit()->setText(QStringLiteral("Hall"));
      if (save)
        dialog.saveButton()->click();
      else
        dialog.close();
    });
    // The result is Rejected after a save too, so a caller cannot go by it and has to listen for
    // viewSaved.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(saved.size(), save ? 1 : 0);
  }
}
