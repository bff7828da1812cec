/*
 * Builds masked IPv4 line edits and reads them back, leaving mask and validator to CNetAddressEdit
 * and the conversion to a number to CRecordField.
 */
#include "NetAddressField.h"

#include "NetAddressEdit.h"
#include "deviceconfig/framework/RecordField.h"

#include <QLineEdit>

QLineEdit* CNetAddressField::make(QWidget* page, const char* name)
{
  auto* edit = new QLineEdit(page);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(kMaxLength);
  CNetAddressEdit::install(edit);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  return edit;
}

QString CNetAddressField::typed(const QLineEdit* edit)
{
  return CNetAddressEdit::typed(edit);
}

bool CNetAddressField::address(const QLineEdit* edit, quint32* hostOrder)
{
  quint32 parsed = 0;
  if (!CRecordField::parseAddress(typed(edit), &parsed))
    return false;
  // Written only after a successful parse; on failure the caller's value stays as it was.
  if (hostOrder)
    *hostOrder = parsed;
  return true;
}
