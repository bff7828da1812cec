#pragma once

#include <QString>
#include <QValidator>

#include "RecordField.h"

class QLineEdit;

// Keeps a line edit's text within a record field: refuses any edit after
// which the text, written in the field's codec, takes more bytes than the
// field holds, so that a character of several bytes that would cross the
// field's end is not taken. A text longer than that which a load put there
// may still be shortened, step by step.
class CByteLimitValidator : public QValidator {
  Q_OBJECT

public:
  CByteLimitValidator(int limit, CRecordField::Codec codec, QLineEdit* edit);

  void setLimit(int limit, CRecordField::Codec codec);
  int limit() const { return m_limit; }

  // Bytes the text takes in codec; -1 when Latin-1 cannot write it.
  static int encodedLength(const QString& text, CRecordField::Codec codec);

  State validate(QString& input, int& position) const override;

private:
  int m_limit;
  CRecordField::Codec m_codec;
  // The edit's text before the edit being validated (the edit's own text()
  // already holds the new one).
  QString m_previous;
};
