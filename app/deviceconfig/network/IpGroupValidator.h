// The validator of a masked address field ("000.000.000.000"): while the
// operator types, every group holds at most three digits from 0 to 255, so
// that a group above 255 can never be completed. The mask's blanks count as
// no digit; a field with empty groups is intermediate, four full groups are
// acceptable.
#pragma once

#include <QValidator>

class CIpGroupValidator : public QValidator {
  Q_OBJECT

public:
  explicit CIpGroupValidator(QObject* parent = nullptr);

  State validate(QString& input, int& position) const override;
};
