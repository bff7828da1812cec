// The alarm output page: how the bound device drives each of its alarm
// outputs (Auto, Manual or Closed) and what state each is in (shown, never
// changed), in its record of type 47; at most eight outputs. An "All"
// button per mode sets every shown output to it and is checked while every
// shown output has that mode.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

class CAlarmOutputConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 272;
  static constexpr int kOutputCount = 12;
  static constexpr int kFirstMode = 16;    // then the status; 8 bytes an output
  static constexpr int kEntryBytes = 8;
  static constexpr int kShownOutputs = 8;
  enum Mode { Auto = 0, Manual = 1, Closed = 2, kModes = 3 };

  explicit CAlarmOutputConfig(QWidget* parent = nullptr);

  // Output k (1..8) in mode's row; the "All" button of mode.
  QRadioButton* modeButton(int output, Mode mode) const { return m_buttons[size_t(mode)][size_t(output - 1)]; }
  QRadioButton* allButton(Mode mode) const { return m_all[size_t(mode)]; }
  QCheckBox* statusBox(int output) const { return m_status[size_t(output - 1)]; }
  // The outputs the loaded record edits: N, at most eight; 0 before a load.
  int shownOutputs() const { return m_shown; }

public slots:
  void onAutoAllToggled(bool on);
  void onManualAllToggled(bool on);
  void onCloseAllToggled(bool on);
  void onAutoBtnToggled(bool on);
  void onManualBtnToggled(bool on);
  void onCloseBtnToggled(bool on);

private:
  void buildForm();
  void describeRows();
  void showLoaded(const CRecordBytes& record);
  void allToggled(Mode mode, bool on);
  void outputToggled(Mode mode);

  std::array<std::array<QRadioButton*, kShownOutputs>, kModes> m_buttons{};
  std::array<QRadioButton*, kModes> m_all{};
  std::array<QCheckBox*, kShownOutputs> m_status{};
  std::array<QLabel*, kShownOutputs> m_numbers{};
  std::array<QButtonGroup*, kShownOutputs> m_groups{};
  QLabel* m_allLabel = nullptr;
  int m_shown = 0;
};
