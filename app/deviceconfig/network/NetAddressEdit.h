// The dotted IPv4 address fields of the network service forms: the input
// mask "000.000.000.000" with a validator that takes four parts of 0 to 255
// and nothing else, and the test a save and the IP filter's Add apply, since
// the mask lets an incomplete address ("192.168.1.") stand in the field.
#pragma once

#include <QString>
#include <QValidator>
#include <QVariant>

class QLineEdit;

class CNetAddressEdit : public QValidator {
  Q_OBJECT

public:
  explicit CNetAddressEdit(QObject* parent = nullptr);

  // Gives the edit the mask and the validator, in place of any it had.
  static void install(QLineEdit* edit);
  // The edit's text without the mask's blanks.
  static QString typed(const QLineEdit* edit);
  // Four parts of one to three digits, each 0 to 255.
  static bool isComplete(const QString& text);
  // A text row's converter to the record: a typed address that is not
  // complete is no value, so that the row keeps the bytes it loaded.
  static QVariant completeOrNone(const QVariant& typed);

  // Acceptable for a complete address, Intermediate while parts are still
  // empty, Invalid for a part above 255 or anything but digits and points.
  State validate(QString& input, int& position) const override;
};
