#pragma once

#include "RecordRow.h"

#include <Qt>

class CRecordForm;
class QAbstractButton;
class QAbstractItemModel;
class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QWidget;

// The builder calls of a record form: each adds one row and returns it for
// refinement (see CRecordRow). Offsets are from the record's start for the
// form's own rows, and from the entry's start for the rows of an array that
// CRecordForm::array made. A CRecordRows is a handle on its form, which owns
// the rows: it must not outlive the form.
//
// Integers take their view from the widget: a spin box or slider shows the
// value, a line edit its decimal text, a check box or radio button whether it
// is nonzero (saving 1 or 0), a combo box the item at that position (see
// CRecordRow::bias, byData, byText).
class CRecordRows {
public:
  CRecordRow& int32(int offset, QWidget* widget);
  // An unsigned 32-bit field: a line edit's text parses as an unsigned number.
  CRecordRow& uint32(int offset, QWidget* widget);
  CRecordRow& int16(int offset, QWidget* widget);
  CRecordRow& uint16(int offset, QWidget* widget);
  CRecordRow& byte(int offset, QWidget* widget);
  // A one-byte switch: checked when nonzero, saved as 1 or 0.
  CRecordRow& flag(int offset, QAbstractButton* box);
  // A 32-bit value as the checked button of a group of radio buttons whose
  // ids the page gave as the values they stand for; a value no button stands
  // for checks none.
  CRecordRow& choice(int offset, QButtonGroup* group);
  // A zero-terminated text in width bytes, in a line edit or a combo box
  // (the item of that text; a save writes the current item's text). The
  // line edit gets a validator that refuses input beyond the field's bytes,
  // in place of any it had.
  CRecordRow& text(int offset, int width, QWidget* widget);
  // An IPv4 address in 4 bytes, octets in reading order, as dotted text; an
  // edited text that is no address keeps the loaded bytes.
  CRecordRow& ipv4(int offset, QLineEdit* edit);
  // Year, month and day as three 32-bit integers; a date that is no date
  // leaves the edit as it was.
  CRecordRow& date(int offset, QDateTimeEdit* edit);
  // Hour, minute and second as three 32-bit integers (see hourMinute).
  CRecordRow& time(int offset, QDateTimeEdit* edit);
  // The names a device lists, as the items of box: a 32-bit count at
  // countOffset, clamped to 0 ... maxCount and to the slots the record holds,
  // and the names in slots of slotWidth bytes from firstOffset. Read only; a
  // load fills the items before any row selects one.
  CRecordRow& names(QComboBox* box, int countOffset, int maxCount, int firstOffset, int slotWidth);
  // A mask of width bytes, bit n checked in item n of the model (by its
  // check state, or as a bool in another role); bits without an item keep
  // what was loaded.
  CRecordRow& bitMask(int offset, int width, QAbstractItemModel* items, int role = Qt::CheckStateRole);
  // A block of width bytes that the page edits itself, in a dialog: see
  // CRecordRow::rawBytes and setRawBytes.
  CRecordRow& raw(int offset, int width);

private:
  friend class CRecordForm;

  CRecordRows(CRecordForm* form, int scope, const CRecordRow::Base& base, int stride);
  CRecordRow& integer(int offset, int width, bool isSigned, QWidget* widget);
  CRecordRow& add(int offset, const CRecordField& field, const CRecordView& view);

  CRecordForm* m_form;      // owns the rows
  int m_scope;              // tells the form's own rows (0) from an array's
  CRecordRow::Base m_base;  // none for the form's own rows
  int m_stride;             // entry length of an array; 0: none
};
