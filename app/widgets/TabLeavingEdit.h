#pragma once

#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QTimeEdit>

// A date or time field whose sections the arrow keys walk, as in every
// QDateTimeEdit, while Tab and Backtab leave it at once: a field that kept
// the Tab for each of its sections would hold a keyboard user up. It stays
// the Qt class it derives from for everything else (no meta-object of its
// own, so qobject_cast and findChild see a QDateTimeEdit or QTimeEdit).
template <class Edit>
class CTabLeavingEdit : public Edit {
public:
  using Edit::Edit;

protected:
  // Past QDateTimeEdit's own, which moves to the next section instead.
  bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }
};

using CTabLeavingDateTimeEdit = CTabLeavingEdit<QDateTimeEdit>;
using CTabLeavingTimeEdit = CTabLeavingEdit<QTimeEdit>;
