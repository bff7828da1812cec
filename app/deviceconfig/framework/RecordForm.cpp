/*
 * Runs the rows of a form through loading, gating and saving against one shared record view. A
 * page sets the record and adds its rows first, then calls load(), and may save() only after that.
 * Each array gets a scope number, by which the partial load and save pick their rows, while gates
 * are evaluated for the whole form.
 */
#include "RecordForm.h"

#include <QAbstractButton>

#include <algorithm>
#include <climits>

CRecordForm::CRecordForm(QObject* parent) : QObject(parent), CRecordRows(this, 0, {}, 0) {}

CRecordForm::~CRecordForm() = default;

void CRecordForm::setRecord(char* data, int size)
{
  m_record = CRecordBytes(data, size);
}

CRecordRows CRecordForm::array(int first, int stride, int count, const std::function<int()>& index)
{
  const CRecordRow::Base base = [first, stride, count, index]() -> int {
    const int entry = index ? index() : -1;
    // A missing index function counts as -1 and turns the rows off. For array(1548, 60, 32), entry
    // 2 starts at 1548 + 2 * 60 = 1668.
    if (entry < 0 || entry >= count || stride <= 0)
      return -1;
    const qint64 offset = first + qint64(stride) * entry;
    return offset > INT_MAX ? -1 : int(offset);
  };
  return scopedRows(base, std::max(stride, 0));
}

CRecordRows CRecordForm::at(const std::function<int()>& base)
{
  return scopedRows([base] { return base ? base() : -1; }, 0);
}

CRecordRows CRecordForm::scopedRows(const CRecordRow::Base& base, int stride)
{
  // Array scopes start at 1, because the form's own rows use scope 0.
  return CRecordRows(this, ++m_scopes, base, stride);
}

CRecordRow& CRecordForm::addRow(std::unique_ptr<CRecordRow> row)
{
  m_rows.push_back(std::move(row));
  return *m_rows.back();
}

void CRecordForm::watch(QAbstractButton* box)
{
  // Several rows may share one box; the unique connection keeps a toggle from evaluating all gates
  // once per row.
  if (box)
    connect(box, &QAbstractButton::toggled, this, &CRecordForm::applyGates, Qt::UniqueConnection);
}

void CRecordForm::load()
{
  runHooks(m_beforeLoad);
  loadRows(kAllRows);
  m_loaded = true;
}

void CRecordForm::load(const CRecordRows& rows)
{
  if (m_loaded)
    loadRows(rows.m_scope);
}

void CRecordForm::loadRows(int scope)
{
  const auto inScope = [scope](const CRecordRow& row) { return scope == kAllRows || row.m_scope == scope; };
  // The name lists first: the rows that select an item need the items.
  for (const bool items : {true, false}) {
    for (const auto& row : m_rows) {
      if (inScope(*row) && row->fillsItems() == items)
        row->load(m_record);
    }
  }
  // Gates and hooks may still change widgets, so the rows are noted after them; noted earlier,
  // such a change would count as an edit.
  applyGates();
  if (scope == kAllRows)
    runHooks(m_afterLoad);
  for (const auto& row : m_rows) {
    if (inScope(*row))
      row->note();
  }
}

bool CRecordForm::save()
{
  // Checked before the hooks, since a beforeSave hook could already alter the record of a refused
  // save.
  if (!fitsScope(kAllRows))
    return false;
  runHooks(m_beforeSave);
  saveRows(kAllRows);
  runHooks(m_afterSave);
  return true;
}

bool CRecordForm::save(const CRecordRows& rows)
{
  return fitsScope(rows.m_scope) && saveRows(rows.m_scope);
}

bool CRecordForm::saveRows(int scope)
{
  // Gates follow the widgets, and the widgets may have changed since the
  // last toggle (a page's own code, a combo box that gates its level field).
  applyGates();
  for (const auto& row : m_rows) {
    if (scope == kAllRows || row->m_scope == scope)
      row->save(m_record);
  }
  return true;
}

bool CRecordForm::fits() const
{
  return fitsScope(kAllRows);
}

bool CRecordForm::fitsScope(int scope) const
{
  if (!m_loaded || m_record.isNull())
    return false;
  return std::all_of(m_rows.cbegin(), m_rows.cend(), [scope](const auto& row) {
    // Asks m_inRecord and not m_on, so a deleted widget does not block a save. A row whose base
    // gave -1 at the last load does.
    return (scope != kAllRows && row->m_scope != scope) || row->m_inRecord;
  });
}

bool CRecordForm::isChanged() const
{
  return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const auto& row) { return row->isChanged(); });
}

void CRecordForm::applyGates()
{
  for (const auto& row : m_rows)
    row->applyGates(m_record);
}

void CRecordForm::runHooks(const QList<Hook>& hooks)
{
  for (const Hook& hook : hooks)
    hook(m_record);
}
