#pragma once

#include <QDialog>
#include <QVector>

class CCommandButton;
class CDialogTitle;
class CPTZButtons;
class CPointTourDialog;
class QComboBox;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QSlider;
class QToolButton;

// The floating PTZ panel of the active video cell: direction ring, zoom, iris
// and focus, speed, presets and cruise. It only emits panel command codes
// (PtzUiCommand); the live-view page turns them into the core's commands.
class CPtzCtrlPanel : public QDialog {
  Q_OBJECT

public:
  explicit CPtzCtrlPanel(QWidget* parent = nullptr);

  CPTZButtons* directionButtons() const { return m_directions; }
  // The zoom, iris and focus buttons, left and right of each row.
  const QVector<CCommandButton*>& lensButtons() const { return m_lensButtons; }
  QSlider* speedSlider() const { return m_speedSlider; }
  QLabel* speedLabel() const { return m_speedValue; }
  QComboBox* presetCombo() const { return m_cmbPreset; }
  QComboBox* cruiseCombo() const { return m_cmbCruise; }
  QToolButton* gotoButton() const { return m_btnGoto; }
  QToolButton* presetAddButton() const { return m_btnAdd; }
  QToolButton* presetDeleteButton() const { return m_btnDel; }
  QToolButton* cruiseStartButton() const { return m_btnStart; }
  QToolButton* cruiseStopButton() const { return m_btnStop; }
  QToolButton* cruiseEditButton() const { return m_btnEdit; }
  CPointTourDialog* tourDialog() const { return m_tourDialog; }
  CDialogTitle* titleBand() const { return m_title; }

  static constexpr int kInitialSpeed = 5;

signals:
  // (PtzUiCommand, its value: press flag, preset or cruise number, speed)
  void ptzContral(int command, int value);
  // (19 add / 20 remove / 21 clear, cruise, preset, stay time), from the cruise dialog
  void cruiseControl(int command, int cruise, int preset, int stayTime);

public slots:
  void onSpeedValueChange(int value);
  void onGotoBtnClicked();
  void onAddBtnClicked();
  void onDelBtnClicked();
  void onStartBtnClicked();
  void onStopBtnClicked();
  void onEditBtnClicked();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QHBoxLayout* buildDirectionRow();
  QGridLayout* buildLensGrid();
  QHBoxLayout* buildSpeedRow();
  QHBoxLayout* buildPresetRow();
  QHBoxLayout* buildCruiseRow();
  QToolButton* makeToolButton(const char* icon, void (CPtzCtrlPanel::*slot)());
  void connectSignals();
  void retranslate();
  void centreOnScreen();
  int presetNumber() const;
  int cruiseNumber() const;

  CDialogTitle* m_title;
  CPTZButtons* m_directions = nullptr;
  QVector<CCommandButton*> m_lensButtons;
  QVector<QLabel*> m_lensLabels;
  QLabel* m_speedCaption = nullptr;
  QSlider* m_speedSlider = nullptr;
  QLabel* m_speedValue = nullptr;
  QLabel* m_presetCaption = nullptr;
  QComboBox* m_cmbPreset = nullptr;
  QToolButton* m_btnGoto = nullptr;
  QToolButton* m_btnAdd = nullptr;
  QToolButton* m_btnDel = nullptr;
  QLabel* m_cruiseCaption = nullptr;
  QComboBox* m_cmbCruise = nullptr;
  QToolButton* m_btnStart = nullptr;
  QToolButton* m_btnStop = nullptr;
  QToolButton* m_btnEdit = nullptr;
  CPointTourDialog* m_tourDialog;
};
