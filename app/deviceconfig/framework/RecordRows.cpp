/*
 * Builds the rows of a record form by pairing two halves: a CRecordField that describes the bytes
 * and a CRecordView that describes the widget. The integer builders go through integer, the others
 * straight to add, which joins both halves with the form, scope, base and stride fixed at
 * construction. The form receives the finished row and returns the reference that callers refine.
 */
#include "RecordRows.h"

#include "RecordForm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <memory>

CRecordRows::CRecordRows(CRecordForm* form, int scope, const CRecordRow::Base& base, int stride)
    : m_form(form), m_scope(scope), m_base(base), m_stride(stride)
{
}

CRecordRow& CRecordRows::int32(int offset, QWidget* widget)
{
  return integer(offset, 4, true, widget);
}

CRecordRow& CRecordRows::uint32(int offset, QWidget* widget)
{
  return integer(offset, 4, false, widget);
}

CRecordRow& CRecordRows::int16(int offset, QWidget* widget)
{
  return integer(offset, 2, true, widget);
}

CRecordRow& CRecordRows::uint16(int offset, QWidget* widget)
{
  return integer(offset, 2, false, widget);
}

CRecordRow& CRecordRows::byte(int offset, QWidget* widget)
{
  return integer(offset, 1, false, widget);
}

CRecordRow& CRecordRows::flag(int offset, QAbstractButton* box)
{
  // The field is the same as that of byte; the button is what makes forInteger pick the Flag view.
  return integer(offset, 1, false, box);
}

CRecordRow& CRecordRows::choice(int offset, QButtonGroup* group)
{
  // Signed, so that the -1 a group reports with no button checked is a value the field can
  // express.
  return add(offset, CRecordField::integer(4, true), CRecordView::forChoice(group));
}

CRecordRow& CRecordRows::text(int offset, int width, QWidget* widget)
{
  return add(offset, CRecordField::text(width), CRecordView::forText(widget));
}

CRecordRow& CRecordRows::ipv4(int offset, QLineEdit* edit)
{
  return add(offset, CRecordField::ipv4(), CRecordView::forText(edit));
}

CRecordRow& CRecordRows::date(int offset, QDateTimeEdit* edit)
{
  return add(offset, CRecordField::triple(3), CRecordView::forDate(edit));
}

CRecordRow& CRecordRows::time(int offset, QDateTimeEdit* edit)
{
  // The field is laid out as in date; only the view tells the two apart.
  return add(offset, CRecordField::triple(3), CRecordView::forTime(edit));
}

CRecordRow& CRecordRows::names(QComboBox* box, int countOffset, int maxCount, int firstOffset, int slotWidth)
{
  // The row sits at the count, so the first slot is given as a distance from it: a count at 8 with
  // names from 12 passes 4.
  return add(countOffset, CRecordField::names(maxCount, firstOffset - countOffset, slotWidth),
             CRecordView::forNames(box));
}

CRecordRow& CRecordRows::bitMask(int offset, int width, QAbstractItemModel* items, int role)
{
  return add(offset, CRecordField::bitMask(width), CRecordView::forItemChecks(items, role));
}

CRecordRow& CRecordRows::raw(int offset, int width)
{
  return add(offset, CRecordField::raw(width), CRecordView::forRaw());
}

CRecordRow& CRecordRows::integer(int offset, int width, bool isSigned, QWidget* widget)
{
  return add(offset, CRecordField::integer(width, isSigned), CRecordView::forInteger(widget));
}

CRecordRow& CRecordRows::add(int offset, const CRecordField& field, const CRecordView& view)
{
  return m_form->addRow(std::make_unique<CRecordRow>(m_form, m_scope, m_base, m_stride, offset, field, view));
}
