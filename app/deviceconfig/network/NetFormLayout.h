// The pieces the network service tabs lay out alike: their line edits (at
// least 150 pixels wide, no context menu, so that a password cannot be
// copied out of its field), their label-and-field rows, and the switch that
// enables a page's controls together.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

class QCheckBox;
class QGridLayout;
class QWidget;

class CNetFormLayout {
public:
  static constexpr int kEditWidth = 150;   // the least a field may take
  // What a field takes: room for an address or a mail address as devices hold them.
  static constexpr int kShownWidth = 260;

  static QLineEdit* lineEdit(QWidget* page, const char* name, QLineEdit::EchoMode echo = QLineEdit::Normal);
  // The label in the first column, the field in the second.
  static void addRow(QGridLayout* grid, int row, const QString& label, QWidget* field);
  static void setEnabled(const QList<QWidget*>& widgets, bool enabled);
  // The grid of a service form, with the margins and spacing the forms share.
  static QGridLayout* formGrid(QWidget* page);
  // The form grid, named as the page forms name it.
  static QGridLayout* pageGrid(QWidget* page);
  // A check box "Enable" across the first two columns of the grid's first row.
  static QCheckBox* enableBox(QGridLayout* grid, const char* name = "checkBoxEnable");
};
