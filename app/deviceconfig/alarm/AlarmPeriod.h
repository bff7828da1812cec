// The alarm period dialog "Time Period Setting": the weekly arming periods
// of one alarm, up to four sections a day, each with an enable box and a
// begin and end time, drawn as green bars on a week chart. It edits a
// 1176-byte block in memory (7 days x 6 sections x 28 bytes); the page that
// owns it hands the block in with setTimePreiod before every opening and
// copies workingCopy() back into its record when getAlarmPeriod() comes.
// Sections 4 and 5 of every day and the seconds of every section pass
// through untouched.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDialog>

#include <functional>

class CFramelessDialogChrome;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QToolButton;
class QWidget;

class CAlarmPeriod : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWeekBytes = 1176;
  static constexpr int kDayBytes = 168;
  static constexpr int kSectionBytes = 28;
  static constexpr int kDays = 7;
  static constexpr int kRows = 4;         // sections shown, of the six a day holds
  static constexpr int kAllDays = 7;      // the selector's "All days"
  // The fields of a section, as byte offsets.
  enum Field { Enable = 0, StartHour = 4, StartMinute = 8, EndHour = 16, EndMinute = 20 };
  // The four edits of a row, in the order the typing rule visits them.
  enum Edit { BeginHour, BeginMinute, EndHourEdit, EndMinuteEdit };

  explicit CAlarmPeriod(QWidget* parent = nullptr);
  ~CAlarmPeriod() override;

  // Loads a block: both copies from the bytes (zeros for null), today's
  // weekday selected and its rows shown, whatever the rows held before.
  void setTimePreiod(const char* periods);
  // The block as the dialog's edits left it.
  QByteArray workingCopy() const { return m_working; }
  // A field of the working copy.
  qint32 field(int day, int section, Field field) const;

  // Today's date as the dialog reads it; tests set their own to pick the
  // weekday it opens on. An empty source restores the local clock.
  static void setTodaySource(const std::function<QDate()>& source);

  QComboBox* weekBox() const { return m_week; }
  QCheckBox* enableBox(int row) const { return m_enable[row]; }
  QLineEdit* edit(int row, Edit which) const { return m_edits[row][which]; }
  QWidget* timeLine() const { return m_timeLine; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }
  // The chart's rectangle as the last show measured it (left, top, right
  // and bottom exclusive of the last two).
  QRect chartRect() const { return QRect(QPoint(m_left, m_top), QPoint(m_right - 1, m_bottom - 1)); }

signals:
  void getAlarmPeriod();

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onTimeChanged(const QString& text);
  void onWeekChanged(int index);
  void onTimeStateChanged(int state);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void connectRows();
  // Shows sections 0..3 of the day (Sunday's for "All days") in the rows.
  void fillRows(int day);
  // The rows into the shown day, or into every day for "All days".
  void storeRows();
  void correctRow(int row);
  bool rangeOk() const;
  void measureChart();
  void drawChart(QPainter& painter) const;
  // The days an edit of the rows goes to.
  QList<int> shownDays() const;
  int offsetOf(int day, int section, Field field) const;
  void setField(int day, int section, Field field, qint32 value);

  CFramelessDialogChrome* m_chrome;
  QComboBox* m_week;
  QCheckBox* m_enable[kRows];
  QLineEdit* m_edits[kRows][4];
  QWidget* m_timeLine;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  QByteArray m_working;
  QByteArray m_backup;
  int m_shownDay = 0;        // what the rows show: 0..6, or 7 for "All days"
  bool m_filling = false;    // the rows are being refilled: their slots do nothing
  bool m_loading = false;    // a load refills without the range check
  bool m_connected = false;  // the rows' signals reach their slots
  // The chart, in dialog coordinates (right and bottom one past the last pixel).
  int m_left = 0;
  int m_right = 0;
  int m_top = 0;
  int m_bottom = 0;
  int m_width = 0;
  int m_rowLines[kDays + 1] = {};
  int m_columnLines[13] = {};
};
