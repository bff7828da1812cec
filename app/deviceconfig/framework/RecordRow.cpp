/*
 * Ties one field to one widget and carries out the keep rule for it. load() finds the offset,
 * keeps the raw bytes and shows the decoded value; note() records the widget's state once the form
 * has finished its hooks; save() compares against that state to choose between the kept bytes and
 * a fresh encoding. applyGates() decides in between whether the row may be written at all. The
 * form drives these private calls in this order, while the builder calls only set up the field,
 * the view and the gates.
 */
#include "RecordRow.h"

#include "ByteLimitValidator.h"
#include "RecordBytes.h"
#include "RecordForm.h"

#include <QAbstractButton>
#include <QDebug>
#include <QLineEdit>
#include <QWidget>

#include <climits>

CRecordRow::CRecordRow(CRecordForm* form, int scope, const Base& base, int stride, int offset,
                       const CRecordField& field, const CRecordView& view)
    : m_form(form), m_scope(scope), m_base(base), m_stride(stride), m_relative(offset), m_field(field),
      m_view(view)
{
  limitText();
}

CRecordRow::~CRecordRow() = default;

CRecordRow& CRecordRow::range(qint64 minimum, qint64 maximum)
{
  m_view.setRange(minimum, maximum);
  return *this;
}

CRecordRow& CRecordRow::bias(int bias)
{
  if (m_view.kind() != CRecordView::Kind::ComboIndex)
    qWarning() << "record form: a bias on a row that selects no position, at" << m_relative;
  m_view.setBias(bias);
  return *this;
}

CRecordRow& CRecordRow::byData()
{
  m_view.setKind(CRecordView::Kind::ComboData);
  return *this;
}

CRecordRow& CRecordRow::byText()
{
  m_view.setKind(CRecordView::Kind::ComboText);
  return *this;
}

CRecordRow& CRecordRow::filling()
{
  m_field.setFilling(true);
  // The limit has just grown by the terminator's byte, so the validator made in the constructor
  // has to be told.
  limitText();
  return *this;
}

CRecordRow& CRecordRow::readWidth(int width)
{
  m_field.setReadWidth(width);
  return *this;
}

CRecordRow& CRecordRow::readLatin1()
{
  m_field.setReadCodec(CRecordField::Codec::Latin1);
  return *this;
}

CRecordRow& CRecordRow::latin1()
{
  m_field.setReadCodec(CRecordField::Codec::Latin1);
  m_field.setWriteCodec(CRecordField::Codec::Latin1);
  limitText();
  return *this;
}

CRecordRow& CRecordRow::hourMinute()
{
  // Field and view must agree on the number of parts, or encode() would find too few and keep the
  // old time.
  m_field.setParts(2);
  m_view.setTimeParts(2);
  return *this;
}

CRecordRow& CRecordRow::convert(const Converter& toWidget, const Converter& toRecord)
{
  m_toWidget = toWidget;
  m_toRecord = toRecord;
  return *this;
}

CRecordRow& CRecordRow::table(const QList<CRecordView::NameEntry>& entries)
{
  m_view.setNameTable(entries);
  return *this;
}

CRecordRow& CRecordRow::shownAs(const CRecordView::NameText& text)
{
  m_view.setNameText(text);
  return *this;
}

CRecordRow& CRecordRow::readOnly()
{
  m_readOnly = true;
  return *this;
}

CRecordRow& CRecordRow::enabledBy(QAbstractButton* box)
{
  // The lambda may outlive the box; a box that is gone reads as unchecked and closes the gate.
  QPointer<QAbstractButton> watched(box);
  m_gates.append({false, [watched](const CRecordBytes&) { return watched && watched->isChecked(); }});
  m_form->watch(box);
  return *this;
}

CRecordRow& CRecordRow::enabledIf(const Predicate& predicate)
{
  m_gates.append({false, predicate});
  return *this;
}

CRecordRow& CRecordRow::shownIf(const Predicate& predicate)
{
  m_gates.append({true, predicate});
  return *this;
}

CRecordRow& CRecordRow::label(QWidget* widget)
{
  m_labels.append(widget);
  return *this;
}

bool CRecordRow::isChanged() const
{
  return m_on && m_view.state() != m_noted;
}

int CRecordRow::resolveOffset() const
{
  // Keeps an array row inside its own entry: in a stride of 60, a 16 byte field at 50 would end at
  // 66, in the next entry.
  if (m_stride > 0 && qint64(m_relative) + m_field.extent() > m_stride)
    return -1;
  const qint64 base = m_base ? m_base() : 0;
  const qint64 offset = base + m_relative;
  return base < 0 || m_relative < 0 || offset > INT_MAX ? -1 : int(offset);
}

void CRecordRow::load(const CRecordBytes& record)
{
  m_offset = resolveOffset();
  m_inRecord = m_offset >= 0 && record.contains(m_offset, m_field.extent());
  m_on = m_inRecord && m_view.isAlive();
  // Keeps the bytes that a save writes, which can be fewer than the extent a load reads.
  m_loaded = m_on ? record.bytes(m_offset, m_field.width()) : QByteArray();
  m_noted = QVariant();
  // Warns only for rows at a fixed place. A row with a run-time base may be off in normal use, as
  // when no entry is selected.
  if (!m_inRecord && !m_base && !record.isNull())
    qWarning() << "record form: a row at" << m_relative << "leaves the" << record.size() << "byte record";
  if (!m_on)
    return;
  const QVariant value = m_field.decode(record, m_offset);
  m_view.show(m_toWidget ? m_toWidget(value) : value);
}

void CRecordRow::note()
{
  m_noted = m_on ? m_view.state() : QVariant();
}

void CRecordRow::applyGates(const CRecordBytes& record)
{
  bool hasEnableGate = false;
  bool hasShowGate = false;
  bool enabled = true;
  bool shown = true;
  for (const Gate& gate : m_gates) {
    // An empty predicate counts as open. Gates of one sort combine by and, so a single closed one
    // disables or hides the row.
    const bool open = !gate.predicate || gate.predicate(record);
    (gate.shows ? hasShowGate : hasEnableGate) = true;
    (gate.shows ? shown : enabled) &= open;
  }
  m_open = enabled && shown;
  QList<QPointer<QWidget>> widgets = m_labels;
  for (QWidget* widget : m_view.gatedWidgets())
    widgets.append(widget);
  for (const QPointer<QWidget>& widget : widgets) {
    if (!widget)
      continue;
    // Without a gate of that sort the widget's state is left to the page, which may have set it
    // itself.
    if (hasEnableGate)
      widget->setEnabled(enabled);
    // A widget without a parent would open as a window of its own.
    if (hasShowGate && !widget->isWindow())
      widget->setVisible(shown);
  }
}

void CRecordRow::save(CRecordBytes& record) const
{
  if (!m_on || m_readOnly || fillsItems() || !m_open)
    return;
  if (!isChanged()) {
    // Written even though nothing was edited, so changes made to these bytes since the load, by a
    // beforeSave hook for example, are replaced.
    record.setBytes(m_offset, m_loaded);
    return;
  }
  const QVariant value = m_view.value();
  const QByteArray bytes = m_field.encode(m_toRecord ? m_toRecord(value) : value, m_loaded);
  // The sizes differ when encode() refused the value, such as a half-typed address; the loaded
  // bytes then go back instead of a partial field.
  record.setBytes(m_offset, bytes.size() == m_loaded.size() ? bytes : m_loaded);
}

void CRecordRow::limitText()
{
  if (m_field.kind() != CRecordField::Kind::Text || m_view.kind() != CRecordView::Kind::Text)
    return;
  auto* edit = qobject_cast<QLineEdit*>(m_view.widget());
  if (!edit)
    return;
  // Builder calls come here again after changing the limit or codec, so an existing validator is
  // updated rather than replaced.
  if (!m_limit) {
    m_limit = new CByteLimitValidator(m_field.textLimit(), m_field.writeCodec(), edit);
    edit->setValidator(m_limit);
  } else {
    m_limit->setLimit(m_field.textLimit(), m_field.writeCodec());
  }
}
