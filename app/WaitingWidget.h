// The small countdown window of the first-run wizard's automatic way: a
// message, the seconds left and Cancel. When the seconds run out it hides
// itself (which ends its modal run) and signals; Cancel ends it silently.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTimerEvent;
class QToolButton;

class CWaitingWidget : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWidth = 402;
  static constexpr int kHeight = 70;
  static constexpr int kTickMs = 1000;

  CWaitingWidget(int seconds, const QString& message, QWidget* parent = nullptr);
  ~CWaitingWidget() override;

  // Counts down from the initial number again; the caller then runs the
  // dialog modally.
  void start();
  // Ends the countdown without a signal and without hiding the dialog.
  void stop();
  void setContent(const QString& message);

  int initialSeconds() const { return m_initialSeconds; }
  int remainingSeconds() const { return m_remainingSeconds; }
  bool counting() const { return m_timerId != 0; }
  // "%1(%2)": the seconds and the translated unit.
  static QString countdownText(int seconds);

signals:
  void sig_timeout();

public slots:
  void onCancel();
  // Escape and the window's close are a Cancel: a countdown left running
  // behind a closed window would still add devices when it ran out.
  void reject() override;

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  void buildForm();
  void killCountdownTimer();
  void fitTimerWidth();
  void showRemaining();

  QLabel* m_labelContent = nullptr;       // labelContent
  QLabel* m_labelTimer = nullptr;         // labelTimer
  QToolButton* m_buttonCancel = nullptr;  // toolButtonCancel
  int m_initialSeconds;
  int m_remainingSeconds;
  int m_timerId = 0;
};
