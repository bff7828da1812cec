// The wizard's countdown window on its own: the seconds it shows step by
// step, the signal after it hid itself (inside its modal run), a Cancel that
// ends it without the signal, and its texts in German, uncut.
#include "WaitingWidget.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace WaitingWidgetTestFile {

class CWaitingWidgetTest : public CAppTest {};

QLabel* timerLabel(CWaitingWidget& waiting)
{
  return waiting.findChild<QLabel*>(QStringLiteral("labelTimer"));
}

TEST_F(CWaitingWidgetTest, CountsDownToZeroAndSignalsFromInsideItsModalRun)
{
  CWaitingWidget waiting(2, QStringLiteral("Adding"));
  EXPECT_EQ(timerLabel(waiting)->text(), "2(Seconds)");
  EXPECT_EQ(waiting.size(), QSize(402, 70));
  EXPECT_TRUE(waiting.windowTitle().isEmpty());

  // Every text the label shows while the dialog runs, in order.
  QStringList shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QString text = timerLabel(waiting)->text();
    if (shown.isEmpty() || shown.last() != text)
      shown << text;
  });
  watch.start(5);
  bool hiddenAtSignal = false;
  bool insideModalRun = false;
  bool modalRunEnded = false;
  QObject::connect(&waiting, &CWaitingWidget::sig_timeout, [&] {
    hiddenAtSignal = !waiting.isVisible();
    insideModalRun = !modalRunEnded;
    const QString text = timerLabel(waiting)->text();
    if (shown.isEmpty() || shown.last() != text)
      shown << text;
  });
  QSignalSpy timeouts(&waiting, &CWaitingWidget::sig_timeout);

  waiting.start();
  EXPECT_TRUE(waiting.counting());
  waiting.exec();
  modalRunEnded = true;
  EXPECT_EQ(shown, QStringList({"2(Seconds)", "1(Seconds)", "0(Seconds)"}));
  EXPECT_EQ(timeouts.count(), 1);
  EXPECT_TRUE(hiddenAtSignal);
  EXPECT_TRUE(insideModalRun);
  EXPECT_FALSE(waiting.counting());
  EXPECT_EQ(waiting.remainingSeconds(), 0);
}

TEST_F(CWaitingWidgetTest, StartCountsFromTheFirstNumberAgainAndCancelEndsWithoutTheSignal)
{
  CWaitingWidget waiting(30, QStringLiteral("Adding"));
  QSignalSpy timeouts(&waiting, &CWaitingWidget::sig_timeout);
  waiting.start();
  waiting.stop();
  EXPECT_FALSE(waiting.counting());
  EXPECT_EQ(waiting.remainingSeconds(), 0);

  waiting.start();
  EXPECT_EQ(waiting.remainingSeconds(), 30);
  EXPECT_EQ(timerLabel(waiting)->text(), "30(Seconds)");
  QTimer::singleShot(0, &waiting, [&waiting] {
    waiting.findChild<QToolButton*>(QStringLiteral("toolButtonCancel"))->click();
  });
  waiting.exec();
  EXPECT_FALSE(waiting.isVisible());
  EXPECT_FALSE(waiting.counting());
  EXPECT_EQ(waiting.remainingSeconds(), 0);
  EXPECT_EQ(timeouts.count(), 0);
}

// The countdown column takes what the text needs, beyond its usual 60
// pixels where the language's unit is long.
TEST_F(CWaitingWidgetTest, GermanTextsAreShownWhole)
{
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral("de_DE"), QStringLiteral(AMBREL_BIN_DIR "/translations")));
  QCoreApplication::installTranslator(&german);
  {
    CWaitingWidget waiting(10, QStringLiteral("Geräte werden hinzugefügt"));
    waiting.show();
    QLabel* label = timerLabel(waiting);
    EXPECT_EQ(label->text(), "10(Sekunden)");
    EXPECT_EQ(waiting.findChild<QToolButton*>(QStringLiteral("toolButtonCancel"))->text(), "Abbrechen");
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_EQ(CWaitingWidget::countdownText(7), "7(Sekunden)");
  }
  QCoreApplication::removeTranslator(&german);
}

}  // namespace WaitingWidgetTestFile
