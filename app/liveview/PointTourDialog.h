#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The preset cruise of the camera, edited on the device itself: each button
// sends one command at once; the dialog keeps no list of its own.
class CPointTourDialog : public QDialog {
  Q_OBJECT

public:
  explicit CPointTourDialog(QWidget* parent = nullptr);

  QLineEdit* cruiseEdit() const { return m_leCruise; }
  QComboBox* presetCombo() const { return m_cmbPreset; }
  QLineEdit* stayTimeEdit() const { return m_leStayTime; }
  QPushButton* addButton() const { return m_btnAdd; }
  QPushButton* removeButton() const { return m_btnRemove; }
  QPushButton* clearButton() const { return m_btnClear; }

  static constexpr int kMinStayTime = 5;

signals:
  // (command 19 add / 20 remove / 21 clear, cruise, preset, stay time in seconds)
  void cruiseControl(int command, int cruise, int preset, int stayTime);

public slots:
  void onAddPreset();
  void onRemovePreset();
  void onClearPreset();

protected:
  void changeEvent(QEvent* event) override;

private:
  void buildForm();
  void retranslate();
  int cruise() const;
  int preset() const;
  int stayTime() const;

  QLabel* m_lblCruise;
  QLabel* m_lblPreset;
  QLabel* m_lblStayTime;
  QLineEdit* m_leCruise;
  QComboBox* m_cmbPreset;
  QLineEdit* m_leStayTime;
  QPushButton* m_btnAdd;
  QPushButton* m_btnRemove;
  QPushButton* m_btnClear;
};
