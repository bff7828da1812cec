/*
 * Splits the text at its dots and judges each group separately. One bad group refuses the whole
 * input, while a missing or blank one only keeps it from being complete.
 */
#include "IpGroupValidator.h"

#include <QStringList>

namespace ip_group_validator {

constexpr int kGroups = 4;
constexpr int kMostDigits = 3;
constexpr uint kHighestGroup = 255;

}  // namespace ip_group_validator

CIpGroupValidator::CIpGroupValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CIpGroupValidator::validate(QString& input, int&) const
{
  using namespace ip_group_validator;
  const QStringList groups = input.split(QLatin1Char('.'));
  if (groups.size() > kGroups)
    return Invalid;
  bool complete = groups.size() == kGroups;
  for (const QString& group : groups) {
    const QString digits = QString(group).remove(QLatin1Char(' '));
    if (digits.isEmpty()) {
      complete = false;
      continue;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok);
    // toUInt accepts a leading plus, so "+12" needs its own check. The digit limit refuses "0012",
    // which as a number would pass.
    if (!ok || digits.size() > kMostDigits || value > kHighestGroup || digits.startsWith(QLatin1Char('+')))
      return Invalid;
  }
  return complete ? Acceptable : Intermediate;
}
