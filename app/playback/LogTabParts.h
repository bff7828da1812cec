// The controls both tabs of the log page build alike: the day's date-time
// edits, the page buttons, the result table and its centred cells.
#pragma once

#include <QList>
#include <QString>
#include <QTime>

class QDateTimeEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace LogTabParts {

constexpr const char* kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Today at the time of day, without a context menu, fixed at the width or
// at what the text needs where that is more.
QDateTimeEdit* dayEdit(QWidget* parent, QTime time, int width);
// "Search": the common tool button of 100 x 40.
QToolButton* searchButton(QWidget* parent, const QString& text);
// A page button of 100 x 35, disabled until an answer enables it.
QToolButton* pageButton(QWidget* parent, const QString& text);
// A read-only table without row header, its columns at the widths, the
// last one stretching.
void setUpTable(QTableView* table, QStandardItemModel* model, const QStringList& labels, const QList<int>& widths);
// A cell that shows the text as it stands, centred both ways.
QStandardItem* centredItem(const QString& text);
// The record's date and time in kTimeFormat, as the fields stand.
QString recordTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace LogTabParts
