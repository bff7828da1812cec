/*
 * Checks dotted IPv4 text for line edits. The validator strips the mask's blanks, splits at the
 * points and grades the parts; isComplete runs that same check on plain text, and completeOrNone
 * builds on it for record rows, so field and save follow one rule.
 */
#include "NetAddressEdit.h"

#include <QLineEdit>
#include <QStringList>

namespace net_address_edit {

constexpr int kParts = 4;
constexpr int kMostDigits = 3;
constexpr uint kHighestPart = 255;

// The mask fills the places not typed yet with blanks.
QString withoutBlanks(QString text)
{
  return text.remove(QLatin1Char(' '));
}

}  // namespace net_address_edit

CNetAddressEdit::CNetAddressEdit(QObject* parent) : QValidator(parent) {}

void CNetAddressEdit::install(QLineEdit* edit)
{
  edit->setInputMask(QStringLiteral("000.000.000.000"));
  edit->setValidator(new CNetAddressEdit(edit));
}

QString CNetAddressEdit::typed(const QLineEdit* edit)
{
  return net_address_edit::withoutBlanks(edit->text());
}

bool CNetAddressEdit::isComplete(const QString& text)
{
  // validate takes its text by non-const reference, so it gets a copy.
  QString copy = text;
  int position = 0;
  return CNetAddressEdit().validate(copy, position) == Acceptable;
}

QVariant CNetAddressEdit::completeOrNone(const QVariant& typed)
{
  return isComplete(typed.toString()) ? typed : QVariant();
}

QValidator::State CNetAddressEdit::validate(QString& input, int& /*position*/) const
{
  using namespace net_address_edit;
  const QStringList parts = withoutBlanks(input).split(QLatin1Char('.'));
  if (parts.size() != kParts)
    return Invalid;
  State state = Acceptable;
  for (const QString& part : parts) {
    if (part.isEmpty()) {
      // The scan goes on after an empty part, so "..300." is still Invalid, not Intermediate.
      state = Intermediate;
      continue;
    }
    // Checked before toUInt, so the number has at most three digits and cannot overflow.
    if (part.size() > kMostDigits)
      return Invalid;
    for (const QChar c : part) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return Invalid;
    }
    if (part.toUInt() > kHighestPart)
      return Invalid;
  }
  return state;
}
