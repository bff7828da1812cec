#pragma once

#include <QValidator>

// Whole numbers from minimum to maximum in a line edit, in 64 bits so that
// an unsigned 32-bit field's whole range fits. Unlike QIntValidator it
// refuses a number above the maximum while it is typed (QIntValidator lets
// "70000" stand in a field that ends at 65535); an empty text or a prefix
// that more digits can still bring into the range is intermediate.
class CNumberValidator : public QValidator {
  Q_OBJECT

public:
  CNumberValidator(qint64 minimum, qint64 maximum, QObject* parent = nullptr);

  qint64 minimum() const { return m_minimum; }
  qint64 maximum() const { return m_maximum; }

  State validate(QString& input, int& position) const override;

private:
  qint64 m_minimum;
  qint64 m_maximum;
};
