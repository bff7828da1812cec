#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QPushButton;
class CDimOverlay;

// The modal, frameless question and warning box: an icon, a text and up to three
// buttons; the static calls return the number of the button that was pressed.
class CMessageBox : public QDialog {
  Q_OBJECT

public:
  enum IconKind { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

  CMessageBox(int iconKind, const QString& title, const QString& text,
              QDialogButtonBox::StandardButtons buttons, QWidget* parent, bool fitToFrame);
  ~CMessageBox() override;

  // Returns 0, 1 or 2 for the first, second or third button (-1 when closed otherwise).
  // The default and escape numbers are accepted for callers' sake and not used.
  static int showMessageBox(QWidget* parent, int iconKind, const QString& title, const QString& text,
                            const QString& button0Text, const QString& button1Text = QString(),
                            const QString& button2Text = QString(), int defaultButton = 0,
                            int escapeButton = -1, bool fitToFrame = false);
  static int warning(QWidget* parent, const QString& title, const QString& text, const QString& button0Text,
                     const QString& button1Text = QString(), const QString& button2Text = QString(),
                     int defaultButton = 0, int escapeButton = -1, bool fitToFrame = false);
  static int question(QWidget* parent, const QString& title, const QString& text, const QString& button0Text,
                      const QString& button1Text = QString(), const QString& button2Text = QString(),
                      int defaultButton = 0, int escapeButton = -1, bool fitToFrame = false);

  QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
  QList<QPushButton*> customButtons() const { return m_customButtons; }
  QAbstractButton* clickedButton() const { return m_clickedButton; }

  static constexpr int kMinimumWidth = 250;

public slots:
  // Escape and the window's close end the box as "no button" rather than as the first.
  void reject() override;

private slots:
  void _q_buttonClicked(QAbstractButton* button);

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildContents();
  void setText(const QString& text);
  void setIconKind(int iconKind);
  void placeOverParent();
  QWidget* parentWindow() const;

  QLabel* m_label = nullptr;
  QLabel* m_iconLabel = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QList<QPushButton*> m_customButtons;
  QAbstractButton* m_clickedButton = nullptr;
  QPointer<CDimOverlay> m_overlay;
  bool m_fitToFrame = false;
};
