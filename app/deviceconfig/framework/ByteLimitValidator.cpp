/*
 * Counts a text's encoded bytes and turns the count into a validator state, judging an overlong
 * text against the one before it.
 */
#include "ByteLimitValidator.h"

#include <QLineEdit>

CByteLimitValidator::CByteLimitValidator(int limit, CRecordField::Codec codec, QLineEdit* edit)
    : QValidator(edit), m_limit(qMax(limit, 0)), m_codec(codec), m_previous(edit ? edit->text() : QString())
{
  if (edit)
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = text; });
}

void CByteLimitValidator::setLimit(int limit, CRecordField::Codec codec)
{
  // A negative limit becomes 0, which accepts only an empty text.
  m_limit = qMax(limit, 0);
  m_codec = codec;
}

int CByteLimitValidator::encodedLength(const QString& text, CRecordField::Codec codec)
{
  if (codec == CRecordField::Codec::Local8Bit)
    return int(text.toLocal8Bit().size());
  for (const QChar c : text) {
    if (c.unicode() > 0xFF)
      return -1;
  }
  return int(text.size());
}

QValidator::State CByteLimitValidator::validate(QString& input, int& /*position*/) const
{
  const int length = encodedLength(input, m_codec);
  if (length < 0)
    return Invalid;
  if (length <= m_limit)
    return Acceptable;
  // With a limit of 32 and a loaded text of 40 bytes, deleting down to 39 is Intermediate, while
  // growing to 41 is Invalid.
  return length < encodedLength(m_previous, m_codec) ? Intermediate : Invalid;
}
