// What the record and the snapshot schedule pages share: a week of six time
// sections a day (four shown; the last two are loaded and saved all the
// same), each with a begin, an end and the "General", "Detect" and "Alarm"
// ticks; the day box with "All days"; the mode ("Auto", "Manual", "Close");
// OK, Apply and Cancel. The two records differ only in where the mode, the
// sections and the masks lie (SLayout) and in their own options, which the
// pages add below the mode row.
//
// A section shows one day; what the operator leaves as it was shown goes
// back as the bytes it was shown from (a device's 24:00 stays 24:00, a time
// no edit can show stays as it came), while an edited end of 23:59 means
// the end of the day and is stored as 24:00.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QByteArray>
#include <QList>
#include <QTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QToolButton;

class CScheduleConfigBase : public CConfigPageBase {
  Q_OBJECT

public:
  struct SLayout {
    int type;
    int size;
    int recordMode;  // offset of the 32-bit mode
    int sections;    // offset of [7][6] sections of 28 bytes
    int typeMasks;   // offset of [7][6] 32-bit masks
  };

  static constexpr int kDays = 7;
  static constexpr int kAllDays = 7;     // the day box's last item
  static constexpr int kSections = 6;
  static constexpr int kShownSections = 4;
  static constexpr int kSectionBytes = 28;
  // Fields of a section.
  static constexpr int kStartHour = 4;
  static constexpr int kStartMinute = 8;
  static constexpr int kEndHour = 16;
  static constexpr int kEndMinute = 20;
  // Mask bits and the ticks of a section, in their order.
  enum ETick { General, Detect, Alarm, kTicks };
  static constexpr int kTickBits[kTicks] = {1, 4, 2};
  enum EMode { ModeClosed = 0, ModeManual = 1, ModeAuto = 2 };

  // The day the section widgets show: 0 (Sunday) to 6, or kAllDays.
  int shownDay() const { return m_shownDay; }
  QComboBox* weekBox() const { return m_week; }
  QTimeEdit* beginEdit(int section) const { return m_begin[section]; }
  QTimeEdit* endEdit(int section) const { return m_end[section]; }
  QCheckBox* tick(int section, ETick which) const { return m_ticks[section][which]; }
  QRadioButton* modeButton(EMode mode) const { return m_modes[mode]; }
  QLabel* alarmHeading() const { return m_alarmHeading; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* applyButton() const { return m_apply; }
  QToolButton* cancelButton() const { return m_cancel; }

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Checks the schedule and the page's own values; saves only when they pass.
  void onSaveConfig() override;
  void onWeekChanged(int index);
  void onModeChanged();

protected:
  CScheduleConfigBase(QWidget* parent, const SLayout& layout);

  // The grid the page adds its own options to, from row 0.
  QGridLayout* optionsGrid() const { return m_options; }
  // The page's own part of a load, before the rows load (feature bytes).
  virtual void loadOptions() {}
  // The page's own checks: false, after its toast, stops the save.
  virtual bool optionsPass() const { return true; }
  // The page's own values into the record, before it is sent.
  virtual void storeOptions() {}
  // Puts the page's options, made after the buttons, between the mode and
  // the buttons in the tab order, so that it follows the reading order.
  void orderOptions(const QList<QWidget*>& options);
  // Hides the "Alarm" heading and ticks of the shown sections for good.
  void hideAlarmColumn();

private:
  // What a section showed after it was filled from a day, and the bytes it
  // was filled from.
  struct SShown {
    QTime begin;
    QTime end;
    bool ticks[kTicks] = {};
    QByteArray beginBytes;  // start hour and minute
    QByteArray endBytes;    // end hour and minute
    QByteArray maskBytes;
  };

  void buildForm();
  void showDay(int day);
  void storeInto(int day);
  // Into the shown day, or into all seven for "All days".
  void storeShown(int shownDay);
  bool allDaysEqual() const;
  bool sectionsPass() const;
  void setSectionsEnabled(bool enabled);
  int sectionOffset(int day, int section) const;
  int maskOffset(int day, int section) const;

  const SLayout m_layout;
  QComboBox* m_week;
  QLabel* m_weekLabel;
  QLabel* m_headings[kTicks];
  QLabel* m_alarmHeading;
  QLabel* m_sectionLabels[kSections];
  QTimeEdit* m_begin[kSections];
  QTimeEdit* m_end[kSections];
  QCheckBox* m_ticks[kSections][kTicks];
  QRadioButton* m_modes[3];
  QButtonGroup* m_modeGroup;
  QGridLayout* m_options;
  QToolButton* m_ok = nullptr;
  QToolButton* m_apply = nullptr;
  QToolButton* m_cancel = nullptr;
  SShown m_shown[kSections];
  int m_shownDay = 0;
  bool m_filled = false;    // the sections show a day of a record
  bool m_loading = false;   // the load sets the day box: nothing is stored
};
