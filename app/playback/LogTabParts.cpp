/*
 * Builds the widgets and cells of the log tabs and keeps no state between calls. Widgets are
 * created under the caller's parent, which deletes them, whereas a cell belongs to nobody until it
 * is put into a model.
 */
#include "LogTabParts.h"

#include "widgets/TabLeavingEdit.h"

#include <QAbstractItemView>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace LogTabParts {

QDateTimeEdit* dayEdit(QWidget* parent, QTime time, int width)
{
  auto* edit = new CTabLeavingDateTimeEdit(QDateTime(QDate::currentDate(), time), parent);
  // The format has to be set before the size hint is read below, because the hint depends on the
  // text to be shown.
  edit->setDisplayFormat(QLatin1String(kTimeFormat));
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  // The skin's font and padding may need more than the width the layout
  // plans with; a clipped second would hide the end of the day.
  edit->setFixedWidth(qMax(width, edit->sizeHint().width()));
  return edit;
}

QToolButton* searchButton(QWidget* parent, const QString& text)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(text);
  button->setFixedSize(100, 40);
  return button;
}

QToolButton* pageButton(QWidget* parent, const QString& text)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("EnableToolButton"));
  button->setText(text);
  button->setFixedSize(100, 35);
  button->setEnabled(false);
  return button;
}

void setUpTable(QTableView* table, QStandardItemModel* model, const QStringList& labels, const QList<int>& widths)
{
  model->setColumnCount(labels.size());
  model->setHorizontalHeaderLabels(labels);
  // The model goes in with its columns already set; column widths can be applied only to sections
  // the header has.
  table->setModel(model);
  for (int column = 0; column < widths.size(); ++column)
    table->setColumnWidth(column, widths.at(column));
  // The last column fills the remaining space, so its given width does not hold.
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QStandardItem* centredItem(const QString& text)
{
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

// Pads without checking the fields: 2024, 3, 5, 7, 8, 9 gives "2024-03-05 07:08:09", and a zeroed
// record shows "0000-00-00 00:00:00" rather than an empty text.
QString recordTime(int year, int month, int day, int hour, int minute, int second)
{
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

}  // namespace LogTabParts
