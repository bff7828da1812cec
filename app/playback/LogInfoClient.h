#pragma once

#include "gateway/TarskMetaTypes.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The log page's "Client" tab: the client's own operation log from the log
// database, searched by time range and operation kind and paged through 128
// records at a time. The log manager keeps the paging position.
class CLogInfoClient : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPageSize = 128;
  // The log manager remembers the row ids of this many pages only.
  static constexpr int kLastPage = 127;
  static constexpr int kKindsInFilter = 18;  // codes 1..18; 19..21 show only under "All"

  explicit CLogInfoClient(QWidget* parent = nullptr);

  // The operation kind's text for its stored code; empty for a code without one.
  static QString operationKindText(int code);

  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QComboBox* subTypeBox() const { return m_subType; }
  QToolButton* searchButton() const { return m_search; }
  QToolButton* previousButton() const { return m_previous; }
  QToolButton* nextButton() const { return m_next; }
  QStandardItemModel* model() const { return m_model; }

public slots:
  void onChangeTypeItem(int index);
  void onSearchLogInfo();
  void onSearchPreviousLogInfo();
  void onSearchNextLogInfo();
  void onQueryLogInfoResult(Tarsk_LogInfo record);
  void ongetQueryLogInfoNumResult(int page, int count, int firstId, int lastId);
  void onClearLogInfo();

private:
  void buildControls();
  void buildTable();
  void query(int direction);
  static QString deviceText(int device);

  QDateTimeEdit* m_begin = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QComboBox* m_type = nullptr;
  QComboBox* m_subType = nullptr;
  QToolButton* m_search = nullptr;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;
};
