/*
 * Carries values between a record row and its widget along a path chosen by the kind, which the
 * factories derive from what they are given. The calls show, value and state check isAlive first
 * and then switch on the kind, which lets the private helpers use the widget, group or model
 * without testing it again. Dates, times and item checks travel as variant lists, a line edit's
 * content as text. Bias, time parts and name settings are read at each call, whereas a range is
 * applied to the widget at once.
 */
#include "RecordView.h"

#include "NumberValidator.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDebug>
#include <QLineEdit>
#include <QSpinBox>
#include <QTime>
#include <QValidator>

#include <algorithm>
#include <climits>

namespace record_view {

int boundedInt(qint64 value)
{
  // Clamped before the cast, so 3000000000 becomes 2147483647 instead of turning negative.
  return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Item data and a field's value compared as numbers where both are numbers,
// so that an item made with int data finds a value read as qlonglong.
bool sameData(const QVariant& data, const QVariant& value)
{
  bool dataIsNumber = false;
  bool valueIsNumber = false;
  const qlonglong dataNumber = data.toLongLong(&dataIsNumber);
  const qlonglong valueNumber = value.toLongLong(&valueIsNumber);
  // Text that reads as a number counts as one, so item data "5" matches the value 5.
  if (dataIsNumber && valueIsNumber)
    return dataNumber == valueNumber;
  // An item without data matches nothing, not even an invalid value.
  return data.isValid() && data == value;
}

bool checkedIn(const QVariant& data, int role)
{
  // A partially checked item counts as not checked, since only Qt::Checked is accepted.
  return role == Qt::CheckStateRole ? data.toInt() == Qt::Checked : data.toBool();
}

}  // namespace record_view

CRecordView::CRecordView(Kind kind, QWidget* widget) : m_kind(kind), m_widget(widget) {}

CRecordView CRecordView::forInteger(QWidget* widget)
{
  if (qobject_cast<QAbstractButton*>(widget))
    return CRecordView(Kind::Flag, widget);
  if (qobject_cast<QComboBox*>(widget))
    return CRecordView(Kind::ComboIndex, widget);
  // A QDoubleSpinBox is no QSpinBox and therefore ends at the warning below, with the row off.
  if (qobject_cast<QSpinBox*>(widget) || qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QLineEdit*>(widget))
    return CRecordView(Kind::Number, widget);
  qWarning() << "record form: no number view for" << widget;
  return CRecordView();
}

CRecordView CRecordView::forText(QWidget* widget)
{
  if (qobject_cast<QLineEdit*>(widget))
    return CRecordView(Kind::Text, widget);
  if (qobject_cast<QComboBox*>(widget))
    return CRecordView(Kind::ComboText, widget);
  qWarning() << "record form: no text view for" << widget;
  return CRecordView();
}

CRecordView CRecordView::forChoice(QButtonGroup* group)
{
  if (!group)
    return CRecordView();
  // The widget pointer stays null for a group, so isAlive and gatedWidgets look at m_group for
  // this kind.
  CRecordView view(Kind::Choice, nullptr);
  view.m_group = group;
  return view;
}

CRecordView CRecordView::forDate(QDateTimeEdit* edit)
{
  return edit ? CRecordView(Kind::Date, edit) : CRecordView();
}

CRecordView CRecordView::forTime(QDateTimeEdit* edit)
{
  return edit ? CRecordView(Kind::Time, edit) : CRecordView();
}

CRecordView CRecordView::forItemChecks(QAbstractItemModel* items, int role)
{
  if (!items)
    return CRecordView();
  CRecordView view(Kind::ItemChecks, nullptr);
  view.m_items = items;
  view.m_role = role;
  return view;
}

CRecordView CRecordView::forRaw()
{
  return CRecordView(Kind::Raw, nullptr);
}

CRecordView CRecordView::forNames(QComboBox* box)
{
  return box ? CRecordView(Kind::ComboItems, box) : CRecordView();
}

// The pointers are QPointers, which turn null when Qt destroys the object. A row that outlives its
// widget thus shows nothing and yields an invalid value instead of reaching into freed memory.
bool CRecordView::isAlive() const
{
  switch (m_kind) {
  case Kind::None:
    return false;
  case Kind::Raw:
    return true;
  case Kind::ItemChecks:
    return !m_items.isNull();
  case Kind::Choice:
    return !m_group.isNull();
  default:
    return !m_widget.isNull();
  }
}

QList<QWidget*> CRecordView::gatedWidgets() const
{
  QList<QWidget*> widgets;
  if (m_widget)
    widgets.append(m_widget);
  if (m_group) {
    for (QAbstractButton* button : m_group->buttons())
      widgets.append(button);
  }
  return widgets;
}

// Switches only between the three combo box kinds, because the helpers cast the widget by kind: a
// combo kind on a check box would make combo() return null. A refused call leaves the kind as it
// was.
void CRecordView::setKind(Kind comboKind)
{
  const bool isCombo = m_kind == Kind::ComboIndex || m_kind == Kind::ComboData || m_kind == Kind::ComboText;
  const bool toCombo = comboKind == Kind::ComboIndex || comboKind == Kind::ComboData || comboKind == Kind::ComboText;
  if (isCombo && toCombo)
    m_kind = comboKind;
  else
    qWarning() << "record form: a combo box match on a row without a combo box";
}

// Spin boxes and sliders hold int, so their limits are cut to that range; a line edit's validator
// receives the limits uncut.
void CRecordView::setRange(qint64 minimum, qint64 maximum)
{
  if (m_kind != Kind::Number || !m_widget) {
    qWarning() << "record form: a range on a row that takes none";
    return;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(m_widget))
    spin->setRange(record_view::boundedInt(minimum), record_view::boundedInt(maximum));
  else if (auto* slider = qobject_cast<QAbstractSlider*>(m_widget))
    slider->setRange(record_view::boundedInt(minimum), record_view::boundedInt(maximum));
  else if (auto* edit = lineEdit())
    edit->setValidator(new CNumberValidator(minimum, maximum, edit));
}

void CRecordView::setNameTable(const QList<NameEntry>& table)
{
  // Kept apart from the table itself, so that an empty table still counts as one and lists no
  // names at all.
  m_hasNameTable = true;
  m_nameTable = table;
}

QComboBox* CRecordView::combo() const
{
  return qobject_cast<QComboBox*>(m_widget);
}

QLineEdit* CRecordView::lineEdit() const
{
  return qobject_cast<QLineEdit*>(m_widget);
}

QDateTimeEdit* CRecordView::dateTimeEdit() const
{
  return qobject_cast<QDateTimeEdit*>(m_widget);
}

void CRecordView::show(const QVariant& value)
{
  if (!isAlive())
    return;
  switch (m_kind) {
  case Kind::Number:
    showNumber(value);
    break;
  case Kind::Flag:
    qobject_cast<QAbstractButton*>(m_widget)->setChecked(value.toLongLong() != 0);
    break;
  case Kind::ComboIndex:
  case Kind::ComboData:
  case Kind::ComboText:
    showCombo(value);
    break;
  case Kind::Choice:
    showChoice(value);
    break;
  case Kind::Text:
    showText(value.toString());
    break;
  case Kind::Date:
  case Kind::Time:
    showDateTime(value);
    break;
  case Kind::ItemChecks:
    showItemChecks(value);
    break;
  case Kind::Raw:
    m_raw = value.toByteArray();
    break;
  case Kind::ComboItems:
    showNames(value);
    break;
  case Kind::None:
    break;
  }
}

QVariant CRecordView::value() const
{
  if (!isAlive())
    return QVariant();
  switch (m_kind) {
  case Kind::Number:
    return numberValue();
  case Kind::Flag:
    return qobject_cast<QAbstractButton*>(m_widget)->isChecked() ? 1 : 0;
  case Kind::ComboIndex:
  case Kind::ComboData:
  case Kind::ComboText:
    return comboValue();
  case Kind::Choice:
    return m_group->checkedId();
  case Kind::Text:
    return lineEdit()->text();
  case Kind::Date:
  case Kind::Time:
    return dateTimeValue();
  case Kind::ItemChecks:
    return itemChecksValue();
  case Kind::Raw:
    return m_raw;
  // A list of names is read only, so it yields an invalid value like a row without a widget.
  case Kind::ComboItems:
  case Kind::None:
    break;
  }
  return QVariant();
}

// Differs from value where two distinct selections would save the same thing, since a change
// between them must still be noticed.
QVariant CRecordView::state() const
{
  if (!isAlive())
    return QVariant();
  switch (m_kind) {
  case Kind::Flag:
    return qobject_cast<QAbstractButton*>(m_widget)->isChecked();
  case Kind::ComboIndex:
  case Kind::ComboData:
    // With ComboData, no selection and an item whose data is 0 both save 0; the index (-1 against
    // a position) tells them apart.
    return combo()->currentIndex();
  case Kind::ComboText:
    // The index separates no selection from an item with empty text, and the text catches typing
    // in an editable box that leaves the index alone.
    return QVariantList{combo()->currentIndex(), combo()->currentText()};
  case Kind::Date:
    return dateTimeEdit()->date();
  case Kind::Time:
    return dateTimeEdit()->time();
  default:
    return value();
  }
}

void CRecordView::showNumber(const QVariant& value)
{
  if (auto* spin = qobject_cast<QSpinBox*>(m_widget))
    spin->setValue(record_view::boundedInt(value.toLongLong()));
  else if (auto* slider = qobject_cast<QAbstractSlider*>(m_widget))
    slider->setValue(record_view::boundedInt(value.toLongLong()));
  else if (lineEdit())
    showText(value.toString());
}

void CRecordView::showText(const QString& text)
{
  // A line edit whose text its validator refuses (a loaded value beyond the
  // range, a text longer than the bytes a save writes) stops undoing edits
  // the validator refuses, so that the operator could type on without
  // bound. Shown with the validator away, the text counts as valid input and
  // every edit after it is checked again.
  QLineEdit* edit = lineEdit();
  const QValidator* validator = edit->validator();
  edit->setValidator(nullptr);
  edit->setText(text);
  edit->setValidator(validator);
}

QVariant CRecordView::numberValue() const
{
  if (auto* spin = qobject_cast<QSpinBox*>(m_widget))
    return spin->value();
  if (auto* slider = qobject_cast<QAbstractSlider*>(m_widget))
    return slider->value();
  // The text is passed on unparsed, so incomplete or empty input reaches the caller as it stands.
  if (auto* edit = lineEdit())
    return edit->text();
  return QVariant();
}

// Finds the item for a value, or -1 when there is none, which setCurrentIndex takes as no
// selection.
int CRecordView::comboPosition(const QVariant& value) const
{
  QComboBox* box = combo();
  if (m_kind == Kind::ComboIndex) {
    bool ok = false;
    // The reverse of comboValue: with a bias of 1, value 3 selects position 2, while value 0 gives
    // -1 and selects nothing.
    const qint64 position = value.toLongLong(&ok) - m_bias;
    return ok && position >= 0 && position < box->count() ? int(position) : -1;
  }
  // The first match wins when several items share the same data or text. Text must match exactly,
  // including case.
  for (int i = 0; i < box->count(); ++i) {
    const bool match = m_kind == Kind::ComboData ? record_view::sameData(box->itemData(i), value)
                                                 : box->itemText(i) == value.toString();
    if (match)
      return i;
  }
  return -1;
}

void CRecordView::showCombo(const QVariant& value)
{
  // An invalid value is caught here because its text is empty and would otherwise select an item
  // with empty text.
  combo()->setCurrentIndex(value.isValid() ? comboPosition(value) : -1);
}

QVariant CRecordView::comboValue() const
{
  QComboBox* box = combo();
  switch (m_kind) {
  case Kind::ComboIndex:
    // Without a selection the index is -1, so a bias of 1 gives 0.
    return box->currentIndex() + m_bias;
  case Kind::ComboData:
    return box->currentIndex() < 0 ? QVariant(0) : box->currentData();
  default:
    return box->currentText();
  }
}

void CRecordView::showChoice(const QVariant& value)
{
  bool ok = false;
  const qint64 id = value.toLongLong(&ok);
  // The range is checked before narrowing; otherwise 4294967297 would become 1 and check the
  // button with that id.
  QAbstractButton* button = ok && id >= INT_MIN && id <= INT_MAX ? m_group->button(int(id)) : nullptr;
  if (button) {
    button->setChecked(true);
    return;
  }
  // No button stands for the value: none is checked, which an exclusive
  // group allows only while it is not exclusive.
  const bool exclusive = m_group->exclusive();
  // The earlier setting is put back afterwards, so a group that was not exclusive before stays
  // that way.
  m_group->setExclusive(false);
  for (QAbstractButton* other : m_group->buttons())
    other->setChecked(false);
  m_group->setExclusive(exclusive);
}

void CRecordView::showDateTime(const QVariant& value)
{
  const QVariantList parts = value.toList();
  if (parts.size() < 2)
    return;
  // A date with only two parts gets day 0, which is invalid, so the edit keeps its date.
  const int third = parts.size() > 2 ? parts[2].toInt() : 0;
  if (m_kind == Kind::Date) {
    const QDate date(parts[0].toInt(), parts[1].toInt(), third);
    // QDate refuses impossible days such as 30 February, and the edit is then left alone.
    if (date.isValid())
      dateTimeEdit()->setDate(date);
    return;
  }
  // With two time parts the seconds are dropped even if the value has them: 14, 30, 59 shows as
  // 14:30:00.
  const QTime time(parts[0].toInt(), parts[1].toInt(), m_timeParts > 2 ? third : 0);
  if (time.isValid())
    dateTimeEdit()->setTime(time);
}

QVariant CRecordView::dateTimeValue() const
{
  if (m_kind == Kind::Date) {
    const QDate date = dateTimeEdit()->date();
    return QVariantList{date.year(), date.month(), date.day()};
  }
  const QTime time = dateTimeEdit()->time();
  QVariantList parts{time.hour(), time.minute()};
  // The list has as many entries as m_timeParts asks for, so a row without seconds yields hour and
  // minute only.
  if (m_timeParts > 2)
    parts.append(time.second());
  return parts;
}

void CRecordView::showItemChecks(const QVariant& value)
{
  const QVariantList bits = value.toList();
  for (int row = 0; row < m_items->rowCount(); ++row) {
    // Rows beyond the bits are unchecked rather than skipped: with 3 bits and 5 rows, rows 3 and 4
    // lose their check. Bits beyond the rows are ignored here.
    const bool checked = row < bits.size() && bits[row].toBool();
    const QVariant data = m_role == Qt::CheckStateRole ? QVariant(checked ? Qt::Checked : Qt::Unchecked)
                                                       : QVariant(checked);
    m_items->setData(m_items->index(row, 0), data, m_role);
  }
}

QVariant CRecordView::itemChecksValue() const
{
  QVariantList bits;
  // Yields one entry per row of the model, so the list's length follows the model and not the
  // width of the mask.
  for (int row = 0; row < m_items->rowCount(); ++row)
    bits.append(record_view::checkedIn(m_items->data(m_items->index(row, 0), m_role), m_role));
  return bits;
}

void CRecordView::showNames(const QVariant& value)
{
  QComboBox* box = combo();
  // Items from an earlier load go first, or each load would append to them.
  box->clear();
  const QByteArrayList names = value.value<QByteArrayList>();
  for (int position = 0; position < names.size(); ++position) {
    const QByteArray& name = names[position];
    if (!m_hasNameTable) {
      // The item's data is the name's position in the device's list, so a row matching by data can
      // select it.
      box->addItem(m_nameText ? m_nameText(name) : QString::fromLocal8Bit(name), position);
      continue;
    }
    const auto entry = std::find_if(m_nameTable.cbegin(), m_nameTable.cend(),
                                    [&name](const NameEntry& known) { return known.name == name; });
    // Names missing from the table are skipped, so item positions can differ from the device's: of
    // A, B and C with B unknown, C becomes item 1. The table's data still identifies it.
    if (entry != m_nameTable.cend())
      box->addItem(entry->text, entry->data);
  }
}
