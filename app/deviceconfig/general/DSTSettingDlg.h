// The daylight-saving dialog: when daylight saving starts and ends on a
// device, either as the n-th weekday of a month (by week) or as a calendar
// date (by date), each at a time of day. The system page fills it with the
// two rules of its general record and reads them back when it is accepted;
// the dialog never talks to the device.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QVariant>

class CFramelessDialogChrome;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QToolButton;

// One rule as the record holds it: six int32, 24 bytes.
struct SDstRule {
  qint32 year = 0;
  qint32 month = 0;   // 1 to 12
  qint32 week = 0;    // 0: a calendar date; 1 to 4 the first to fourth week, 5 the last
  qint32 day = 0;     // by week the weekday, 0 Sunday to 6 Saturday; by date the day of the month
  qint32 hour = 0;
  qint32 minute = 0;

  static constexpr int kBytes = 24;
  static SDstRule fromBytes(const QByteArray& bytes);
  QByteArray toBytes() const;
  bool operator==(const SDstRule& other) const;
  bool operator!=(const SDstRule& other) const { return !(*this == other); }
};

class CDSTSettingDlg : public QDialog {
  Q_OBJECT

public:
  explicit CDSTSettingDlg(QWidget* parent = nullptr);
  ~CDSTSettingDlg() override;

  // Shows the two rules: by week when the start rule's week field is set.
  void fill(const SDstRule& start, const SDstRule& end);
  // The dialog's two rules: what fill gave, or what the last collect
  // (onSaveConfig) took from the controls. A row whose controls still show
  // what fill put there gives back its rule as it was filled.
  void readBack(SDstRule* start, SDstRule* end) const;

  QRadioButton* weekButton() const { return m_week; }
  QRadioButton* dateButton() const { return m_date; }
  QComboBox* monthBox(int row) const { return m_rows[row].month; }
  QComboBox* indexBox(int row) const { return m_rows[row].index; }
  QComboBox* weekdayBox(int row) const { return m_rows[row].weekday; }
  QDateEdit* dateEdit(int row) const { return m_rows[row].date; }
  QTimeEdit* timeEdit(int row) const { return m_rows[row].time; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }

  static constexpr int kBeginRow = 0;
  static constexpr int kEndRow = 1;

public slots:
  void onSelectWeek(bool byWeek);
  // Takes the controls into the dialog's rules, then accepts.
  void onSaveConfig();

private:
  struct Row {
    QLabel* label;
    QComboBox* month;
    QComboBox* index;
    QComboBox* weekday;
    QDateEdit* date;
    QTimeEdit* time;
  };

  void buildForm();
  Row buildRow(const QString& label, const QString& prefix);
  void fillItems(const Row& row);
  void showMode(bool byWeek);
  void resetDate(int row);
  SDstRule collect(int row) const;
  // What a row's controls show, compared with what fill left there.
  QVariantList rowState(int row) const;

  CFramelessDialogChrome* m_chrome;
  QRadioButton* m_week;
  QRadioButton* m_date;
  Row m_rows[2];
  QToolButton* m_ok;
  QToolButton* m_cancel;
  SDstRule m_rules[2];            // the dialog's copies
  SDstRule m_filled[2];           // as fill gave them
  QVariantList m_filledState[2];  // what each row showed after fill
};
