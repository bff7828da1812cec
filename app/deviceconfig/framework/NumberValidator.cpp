#include "NumberValidator.h"

#include <algorithm>

namespace number_validator {
constexpr int kMostDigits = 18;  // more could leave 64 bits
}  // namespace number_validator

CNumberValidator::CNumberValidator(qint64 minimum, qint64 maximum, QObject* parent)
    : QValidator(parent), m_minimum(std::min(minimum, maximum)), m_maximum(std::max(minimum, maximum))
{
}

QValidator::State CNumberValidator::validate(QString& input, int& /*position*/) const
{
  const bool negative = input.startsWith(QLatin1Char('-'));
  const QString digits = negative ? input.mid(1) : input;
  if (negative && m_minimum >= 0)
    return Invalid;
  if (digits.isEmpty())
    return Intermediate;
  if (digits.size() > number_validator::kMostDigits)
    return Invalid;
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return Invalid;
  }
  const qint64 magnitude = digits.toLongLong();
  const qint64 value = negative ? -magnitude : magnitude;
  if (value >= m_minimum && value <= m_maximum)
    return Acceptable;
  // More digits only take a number further from zero: one past the end that
  // lies on its side of zero can never come back into the range.
  if (value > m_maximum && value >= 0)
    return Invalid;
  if (value < m_minimum && value < 0)
    return Invalid;
  return Intermediate;
}
