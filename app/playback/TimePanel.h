#pragma once

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QStringList>

class CTimeAxle;
class CTimePanelItem;
class QTreeWidget;
class QTreeWidgetItem;

// The time line of the playback page: a ruler over a list of named rows of
// record segments. It scrolls by a left-button drag, zooms by the wheel,
// shows the time under the mouse and reports a click as a time on a row; it
// knows nothing of records or playback.
class CTimePanel : public QFrame {
  Q_OBJECT

public:
  // A drag that ends closer than this to where it began is a click.
  static constexpr double kClickDistance = 5.0;
  static constexpr int kAxleHeight = 30;
  static constexpr int kTitleWidth = 190;

  explicit CTimePanel(QWidget* parent = nullptr);

  // Appends a row; a null name gives "(n)" with the row's number.
  void addRow(const QString& name = QString());
  // Shows "name text" as the row's title, or the name alone for an empty text.
  void setRowText(int row, const QString& text);
  void setDate(const QDate& date);
  int rowCount() const { return m_items.size(); }
  // The time under x of a row item.
  QDateTime timeAt(int x) const;

  CTimeAxle* axle() const { return m_axle; }
  QTreeWidget* tree() const { return m_tree; }
  CTimePanelItem* item(int row) const { return m_items.value(row); }
  QString hoverText() const { return m_hoverText; }

public slots:
  // Clears the row's segments and cursor; any index outside the rows clears
  // every row and gives each its name back as title.
  void clear(int row = -1);
  void addTime(int row, const QDateTime& begin, const QDateTime& end, const QColor& color);
  void setCurrentTime(int row, const QDateTime& time);
  void setCurrentRow(int row);

signals:
  // The operator clicked time on row.
  void currentTimeChanged(int row, const QDateTime& time);
  void currentRowChanged(int row);

protected slots:
  void onCurrentChuanged(QTreeWidgetItem* current);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool isRow(int row) const { return row >= 0 && row < m_items.size(); }
  void updateHoverText();

  CTimeAxle* m_axle;                // the ruler over the rows' second column
  QTreeWidget* m_tree;              // titles in column 0, row items in column 1
  QList<CTimePanelItem*> m_items;   // row items; the index is the row
  QStringList m_names;              // base title of each row
  QPoint m_lastPos;                 // mouse position of the previous event
  double m_dragDistance = 0;        // signed horizontal movement since the press
  QPoint m_hoverPos;                // where the mouse last moved
  QString m_hoverText;              // time under the mouse, "hh:mm:ss"
  bool m_mouseInside = false;
};
