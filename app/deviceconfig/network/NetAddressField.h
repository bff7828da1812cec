// The IPv4 address fields of the network pages: at most 15 characters under
// the mask and validator of CNetAddressEdit, no context menu; and what the
// pages read from them.
#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;
class QWidget;

class CNetAddressField {
public:
  static constexpr int kMaxLength = 15;

  static QLineEdit* make(QWidget* page, const char* name);
  // The field's text without the mask's blanks: "192.168.1.5", "..." when empty.
  static QString typed(const QLineEdit* edit);
  // Whether the field holds a whole dotted quad, and which.
  static bool address(const QLineEdit* edit, quint32* hostOrder = nullptr);
};
