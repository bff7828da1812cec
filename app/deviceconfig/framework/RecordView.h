#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QAbstractSlider;
class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QSpinBox;
class QWidget;

// How one row of a record form shows its value: the widget half of a row.
// show puts a field's value (after the row's converter) into the widget;
// value reads the widget back for a save; state is what the widget shows, as
// the keep rule compares it: a row whose state is the one noted after the
// load writes its loaded bytes back instead of value.
//
// A value the widget cannot show leaves it without a selection (combo
// boxes) or as it was (date and time edits); spin boxes and sliders show the
// nearest end of their range. Either way the row's bytes go back as loaded
// unless the operator changes the widget.
class CRecordView {
public:
  enum class Kind {
    None,        // no widget: the row is off
    Number,      // spin box or slider (its value), line edit (decimal text)
    Flag,        // check box or radio button: checked when nonzero, saves 1 or 0
    ComboIndex,  // the current position plus a bias
    ComboData,   // the current item's data (0 when nothing is current)
    ComboText,   // the current item's text (empty when nothing is current)
    Choice,      // the id of the checked button of a button group (-1: none)
    Text,        // a line edit's text
    Date,        // a date edit; value year, month, day
    Time,        // a time edit; value hour, minute (, second)
    ItemChecks,  // the items of a model, checked or not, one per bit
    Raw,         // no widget: bytes the page edits itself, in a dialog
    ComboItems,  // fills a combo box with the names a device lists
  };

  // One name a device may list, as a page's table knows it: the stored
  // bytes, the text the item shows, the item's data.
  struct NameEntry {
    QByteArray name;
    QString text;
    QVariant data;
  };
  using NameText = std::function<QString(const QByteArray& name)>;

  CRecordView() = default;
  // A number view for a spin box, slider or line edit; a flag for a button;
  // ComboIndex for a combo box; None (with a warning) for anything else.
  static CRecordView forInteger(QWidget* widget);
  // A Text view for a line edit, ComboText for a combo box.
  static CRecordView forText(QWidget* widget);
  static CRecordView forChoice(QButtonGroup* group);
  static CRecordView forDate(QDateTimeEdit* edit);
  static CRecordView forTime(QDateTimeEdit* edit);
  static CRecordView forItemChecks(QAbstractItemModel* items, int role);
  static CRecordView forRaw();
  static CRecordView forNames(QComboBox* box);

  Kind kind() const { return m_kind; }
  // The widget that shows the row; none for choices, item checks and raw blocks.
  QWidget* widget() const { return m_widget; }
  // The widgets the row's gates enable or show: the widget, or a group's buttons.
  QList<QWidget*> gatedWidgets() const;
  // False once the widget (or model) is gone, or when there never was one.
  bool isAlive() const;

  void show(const QVariant& value);
  QVariant value() const;
  QVariant state() const;

  // Options, each for the kinds it names.
  void setKind(Kind comboKind);            // ComboIndex, ComboData, ComboText
  void setBias(int bias) { m_bias = bias; }  // ComboIndex
  void setRange(qint64 minimum, qint64 maximum);  // Number
  void setTimeParts(int parts) { m_timeParts = parts; }  // Time: 2 without seconds
  void setNameTable(const QList<NameEntry>& table);   // ComboItems: only names in it, as it shows them
  void setNameText(const NameText& text) { m_nameText = text; }  // ComboItems without a table

  // Raw blocks: the bytes as the page's dialog left them.
  QByteArray rawBytes() const { return m_raw; }
  void setRawBytes(const QByteArray& bytes) { m_raw = bytes; }

private:
  CRecordView(Kind kind, QWidget* widget);

  QComboBox* combo() const;
  QLineEdit* lineEdit() const;
  QDateTimeEdit* dateTimeEdit() const;

  void showNumber(const QVariant& value);
  void showText(const QString& text);
  void showCombo(const QVariant& value);
  void showChoice(const QVariant& value);
  void showDateTime(const QVariant& value);
  void showItemChecks(const QVariant& value);
  void showNames(const QVariant& value);
  int comboPosition(const QVariant& value) const;
  QVariant numberValue() const;
  QVariant comboValue() const;
  QVariant dateTimeValue() const;
  QVariant itemChecksValue() const;

  Kind m_kind = Kind::None;
  QPointer<QWidget> m_widget;              // every kind but item checks and raw
  QPointer<QButtonGroup> m_group;          // choice
  QPointer<QAbstractItemModel> m_items;    // item checks
  int m_role = 0;                          // item checks: the role that holds the check
  int m_bias = 0;                          // combo index: record value of position 0
  int m_timeParts = 3;                     // time: 2 leaves the seconds out
  bool m_hasNameTable = false;             // names: only names of the table are listed
  QList<NameEntry> m_nameTable;            // names: what the page knows of them
  NameText m_nameText;                     // names: the item text of a stored name
  QByteArray m_raw;                        // raw: the block as shown
};
