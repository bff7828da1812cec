// The preset cruise dialog: what Add, Remove and Clear send for a given stay
// time, that each toast follows its command, and what the stay-time field
// accepts.
#include "liveview/PointTourDialog.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills in the cruise dialog's form, clicks its buttons and compares the cruiseControl signal and
// the toast with a table. The toast outlives a single click, so clearToast overwrites it before
// each one and toastText reads it during and after the signal. The stay-time field is checked
// twice, by asking its validator directly and by typing into it.
QString toastText()
{
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  return toast ? toast->text() : QString();
}

// Marks the toast so that a test sees whether a command showed a new one.
void clearToast()
{
  FancyMessageBox::showMessage(QStringLiteral("-"));
}

}  // namespace

TEST(CPointTourDialog, FormStartsWithCruiseOneAndFiveSeconds)
{
  CPointTourDialog dialog;
  EXPECT_EQ(dialog.objectName(), "CPointTourDialog");
  EXPECT_EQ(dialog.size(), QSize(275, 136));
  // Masked to the two flags of interest, so other window flags do not matter here.
  EXPECT_EQ(dialog.windowFlags() & (Qt::Dialog | Qt::WindowCloseButtonHint), Qt::Dialog | Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog.cruiseEdit()->isEnabled());
  EXPECT_EQ(dialog.cruiseEdit()->text(), "1");
  EXPECT_EQ(dialog.stayTimeEdit()->text(), "5");
  ASSERT_EQ(dialog.presetCombo()->count(), 64);
  EXPECT_EQ(dialog.presetCombo()->itemText(0), "1");
  EXPECT_EQ(dialog.presetCombo()->itemText(63), "64");
}

TEST(CPointTourDialog, ButtonsSendTheirCommandThenShowTheToast)
{
  const struct {
    const char* name;
    const char* stayTime;
    int preset;
    // A pointer to the getter lets a row name its button without a dialog at hand; it is called on
    // the shared dialog at the click.
    QPushButton* (CPointTourDialog::*button)() const;
    // The values are command, cruise, preset and stay time: {19, 1, 12, 5} adds preset 12 to
    // cruise 1 for 5 seconds. The lower limit holds for Add alone, since Remove still sends a stay
    // time of 4. Clear sends 0 for preset and stay time although the form holds 7 and 42.
    QList<QVariant> sent;  // empty: nothing is sent
    const char* toast;
  } cases[] = {
      {"add with 5 s", "5", 12, &CPointTourDialog::addButton, {19, 1, 12, 5}, "Add preset succeed"},
      {"add with 99 s", "99", 64, &CPointTourDialog::addButton, {19, 1, 64, 99}, "Add preset succeed"},
      {"add with 4 s", "4", 12, &CPointTourDialog::addButton, {}, "Stay time must be more than 5 seconds"},
      {"add with no stay time", "", 12, &CPointTourDialog::addButton, {}, "Stay time must be more than 5 seconds"},
      {"remove with 4 s", "4", 3, &CPointTourDialog::removeButton, {20, 1, 3, 4}, "Delete preset succeed"},
      {"clear", "42", 7, &CPointTourDialog::clearButton, {21, 1, 0, 0}, "Clear preset succeed"},
  };
  CPointTourDialog dialog;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.stayTimeEdit()->setText(QLatin1String(c.stayTime));
    // Presets count from 1 and combo rows from 0, so preset 12 is row 11.
    dialog.presetCombo()->setCurrentIndex(c.preset - 1);
    clearToast();
    QString toastAtEmit;
    QSignalSpy spy(&dialog, &CPointTourDialog::cruiseControl);
    // The lambda runs inside the emit and keeps the toast text of that moment. If it is still "-",
    // the command went out before its toast was shown.
    const auto seen = QObject::connect(&dialog, &CPointTourDialog::cruiseControl, [&] { toastAtEmit = toastText(); });
    QTest::mouseClick((dialog.*c.button)(), Qt::LeftButton);
    // The lambda refers to toastAtEmit, which ends with this pass of the loop, so it must not stay
    // connected for the next click.
    QObject::disconnect(seen);
    if (c.sent.isEmpty()) {
      EXPECT_EQ(spy.count(), 0);
    } else {
      ASSERT_EQ(spy.count(), 1);
      EXPECT_EQ(spy.at(0), c.sent);
      EXPECT_EQ(toastAtEmit, "-") << "the toast comes after the command";
    }
    EXPECT_EQ(toastText(), QLatin1String(c.toast));
    EXPECT_EQ(dialog.stayTimeEdit()->text(), QLatin1String(c.stayTime)) << "the field keeps its text";
  }
}

TEST(CPointTourDialog, StayTimeTakesOneOrTwoDigitsWithoutALeadingZero)
{
  CPointTourDialog dialog;
  const QValidator* validator = dialog.stayTimeEdit()->validator();
  ASSERT_NE(qobject_cast<const QRegularExpressionValidator*>(validator), nullptr);
  // One digit is only Intermediate because the pattern matches in full at two digits. Add does not
  // insist on Acceptable: it takes "5" all the same.
  const struct {
    const char* text;
    QValidator::State state;
  } cases[] = {{"0", QValidator::Invalid},      {"05", QValidator::Invalid},   {"100", QValidator::Invalid},
               {"a", QValidator::Invalid},      {"1", QValidator::Intermediate}, {"9", QValidator::Intermediate},
               {"10", QValidator::Acceptable}, {"99", QValidator::Acceptable}, {"", QValidator::Intermediate}};
  for (const auto& c : cases) {
    QString text = QLatin1String(c.text);
    int pos = 0;
    EXPECT_EQ(validator->validate(text, pos), c.state) << c.text;
  }
  // Typing goes through the validator: the refused keys leave the field as it was.
  dialog.stayTimeEdit()->clear();
  QTest::keyClicks(dialog.stayTimeEdit(), QStringLiteral("0"));
  EXPECT_EQ(dialog.stayTimeEdit()->text(), "");
  // "1" and "12" pass, while the 3 would make "123", which is Invalid, so that key is dropped.
  QTest::keyClicks(dialog.stayTimeEdit(), QStringLiteral("123"));
  EXPECT_EQ(dialog.stayTimeEdit()->text(), "12");
}
