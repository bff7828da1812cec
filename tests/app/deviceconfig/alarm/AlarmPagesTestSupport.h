// Small helpers of the alarm pages' tests over the real core.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace alarm_pages_test {

inline QByteArray patched(QByteArray record, int offset, const QByteArray& bytes)
{
  record.replace(offset, bytes.size(), bytes);
  return record;
}

inline QByteArray byte(int value)
{
  return QByteArray(1, char(value));
}

inline QStringList items(QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

template <typename Widget>
Widget* child(QWidget* page, const char* name)
{
  auto* widget = page->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Replaces the edit's text by typing, as the operator would.
inline void type(QLineEdit* edit, const char* text)
{
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QLatin1String(text));
}

}  // namespace alarm_pages_test
