/*
 * Builds a device tree and an empty six-column table side by side in whatever widget it is given.
 * The tree, model, table and layout become children of that widget, which therefore owns them, and
 * nothing is returned to the caller.
 */
#include "NewPlanLinkageForm.h"

#include "widgets/DeviceTreeWidget.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTableView>

namespace {

constexpr int kLinkageTreeUsage = 3;

}  // namespace

void buildNewPlanLinkageForm(QWidget* step)
{
  // The headers are translated under the class name of the calling step, so each step can have its
  // own texts. Called from a step's constructor, this yields the class whose constructor is
  // running, not a class derived from it.
  const char* context = step->metaObject()->className();
  auto* tree = new CDeviceTreeWidget(step, kLinkageTreeUsage);
  tree->setFixedWidth(190);
  auto* model = new QStandardItemModel(0, 6, step);
  model->setHorizontalHeaderLabels({QCoreApplication::translate(context, "Linkage Channel"),
                                    QCoreApplication::translate(context, "Video"),
                                    QCoreApplication::translate(context, "Record"),
                                    QCoreApplication::translate(context, "Preset"),
                                    QCoreApplication::translate(context, "Remaining time(s)"),
                                    QCoreApplication::translate(context, "Operation")});
  auto* table = new QTableView(step);
  table->setModel(model);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  // One width per model column, in header order; a new column needs an entry here and a higher
  // count in the model and the loop.
  const int widths[] = {150, 70, 50, 50, 70, 50};
  for (int column = 0; column < 6; ++column)
    table->setColumnWidth(column, widths[column]);
  // Constructed on the step, the row becomes its layout, so the step must not have one already.
  auto* row = new QHBoxLayout(step);
  row->setContentsMargins(5, 5, 5, 5);
  row->setSpacing(5);
  row->addWidget(tree);
  row->addWidget(table);
}
