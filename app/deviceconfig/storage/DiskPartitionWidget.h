// The dialog "Partiton" in which the operator splits one disk between a
// record partition and a picture partition. The disk page sets the three
// sizes (MB) before exec() and reads the two parts after an accept; the two
// boxes keep record + picture equal to the disk's total while the operator
// types.
#pragma once

#include <QDialog>

class CFramelessDialogChrome;
class QLineEdit;
class QToolButton;

class CDiskPartitionWidget : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWidth = 365;
  static constexpr int kHeight = 180;
  // The smallest partition a device makes.
  static constexpr int kLeastPartitionMB = 1024;

  explicit CDiskPartitionWidget(QWidget* parent = nullptr);

  int recordSizeMB = 0;
  int pictureSizeMB = 0;
  int totalSizeMB = 0;

  QLineEdit* recordBox() const { return m_record; }
  QLineEdit* pictureBox() const { return m_picture; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }

public slots:
  void onPicPartitionChanged(const QString& text);
  void onRecPartitionChanged(const QString& text);
  void onBtnOK();
  void onBtnCancel();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void buildForm();
  // Writes a box from the other box's handler; the box's own handler then
  // runs with its guard down.
  static void write(QLineEdit* box, int value);

  CFramelessDialogChrome* m_chrome;
  QLineEdit* m_record;
  QLineEdit* m_picture;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  bool m_recordGuard = true;   // onRecPartitionChanged may run
  bool m_pictureGuard = true;  // onPicPartitionChanged may run
};
