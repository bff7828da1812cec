#pragma once

#include <QLabel>

#include <atomic>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The process-wide toast: a small always-on-top label that fades in, stays for a
// moment and fades out. Any thread may hand it a text; only the GUI thread shows it.
class FancyMessageBox : public QLabel {
  Q_OBJECT
  Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
  FancyMessageBox(const QString& text, QWidget* parent);
  ~FancyMessageBox() override;

  // Creates the toast on first use; call it first on the GUI thread.
  static FancyMessageBox* instance();
  // The toast if it has been created, else null; never creates it.
  static FancyMessageBox* existingInstance();

  // On the GUI thread: shows the text at once. Elsewhere: hands it to the GUI thread.
  static void showMessage(const QString& text);
  // Always hands the text over by the signal (what the core's event handling uses).
  static void postMessage(const QString& text);

  double opacity() const;
  void setOpacity(double value);

  static QFont toastFont();
  static constexpr int kHeight = 50;
  static constexpr int kDurationMs = 3000;

signals:
  void signal_message(const QString& text);

public slots:
  void slot_message(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void buildToast();
  void placeOnScreen();
  static bool onGuiThread();
  static void handToGuiThread(const QString& text);

  QGraphicsOpacityEffect* m_effect = nullptr;
  QPropertyAnimation* m_animation = nullptr;

  static std::atomic<FancyMessageBox*> s_instance;
};
