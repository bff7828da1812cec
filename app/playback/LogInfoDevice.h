#pragma once

#include "gateway/TarskMetaTypes.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class CGlobalLogic;
class QComboBox;
class QDateTimeEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The log page's "Device" tab: the log a logged-in device keeps itself,
// fetched by the core a page at a time, its numeric codes turned into texts.
// The page fills the device combo box.
class CLogInfoDevice : public QWidget {
  Q_OBJECT

public:
  // What the text table makes of one entry.
  struct LogTexts {
    QString type;     // the main type's text
    QString subType;  // the sub-type's text
    QString remark;   // the Remark column
  };

  explicit CLogInfoDevice(QWidget* parent = nullptr);

  // The texts of an entry of main type code, sub-type code and detail text.
  static LogTexts logTypeText(int type, int subType, const QString& detail);
  // A configuration keyword's display name; the keyword itself when it has none.
  static QString configurationName(const QString& keyword);

  QComboBox* deviceBox() const { return m_device; }
  QComboBox* typeBox() const { return m_type; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QToolButton* searchButton() const { return m_search; }
  QToolButton* previousButton() const { return m_previous; }
  QToolButton* nextButton() const { return m_next; }
  QStandardItemModel* model() const { return m_model; }

public slots:
  void onSearchDeviceLogInfo();
  void onSearchPreviousLogInfo();
  void onSearchNextLogInfo();
  void onDeviceLogInfoSearch(Tarsk_LogInfo record, int count);
  void onSetBtnState(long device, int previous, int next);
  void onCurrenIndexDeviceName(int index);
  void onCurrenIndexType(int index);
  void onDateTimeChangedEnd(const QDateTime& end);
  void onDateTimeChangedBegin(const QDateTime& begin);

private:
  struct Criteria {
    bool searched = false;  // no Search yet: nothing equals it
    QDateTime begin;
    QDateTime end;
    int type = -1;
    int device = -1;
    bool operator==(const Criteria& other) const;
  };

  void buildControls();
  void buildTable();
  void connectControls();
  Criteria currentCriteria() const;
  void applyCriteriaRule(const Criteria& now);
  void page(int direction);
  void clearTable();

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  QDateTimeEdit* m_begin = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QComboBox* m_type = nullptr;
  QComboBox* m_device = nullptr;
  QToolButton* m_search = nullptr;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;

  Criteria m_searched;           // the criteria of the last Search
  bool m_previousState = false;  // the core's last word on "Previous Page"
  bool m_nextState = false;      // and on "Next Page"
};
