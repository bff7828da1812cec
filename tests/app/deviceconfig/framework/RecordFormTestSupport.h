// Records and widget readings shared by the record-form tests.
#pragma once

#include "deviceconfig/framework/RecordForm.h"

#include <QByteArray>
#include <QComboBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QString>
#include <QWidget>

#include <memory>

// A record of exactly size bytes on the heap, so that the sanitizer reports
// any read or write past its end; filled with pseudo-random bytes, so that a
// byte the form should not touch is unlikely to match what it would write.
class CTestRecord {
public:
  explicit CTestRecord(int size, unsigned seed = 1);

  char* data() const { return m_data.get(); }
  int size() const { return m_size; }
  QByteArray bytes() const { return QByteArray(m_data.get(), m_size); }
  void fill(unsigned seed);
  void put(int offset, const QByteArray& bytes);

private:
  std::unique_ptr<char[]> m_data;
  int m_size;
};

QByteArray le32(qint64 value);
QByteArray le16(int value);
// A text in a field of width bytes, the rest zero.
QByteArray field(const QByteArray& text, int width);

// The offsets at which two records differ, "12 34 35" ("" when equal, "size"
// when their lengths differ).
QString differences(const QByteArray& before, const QByteArray& after);
// The record with patch copied in at offset.
QByteArray patched(QByteArray record, int offset, const QByteArray& patch);

// What a widget shows, as one text: a line edit's text, "index:text" of a
// combo box, a spin box's or slider's value, "checked" or "unchecked", an
// ISO date or time.
QString shownBy(const QWidget* widget);

// Types text into a line edit as an operator would, key by key, at the
// cursor; typeInto first selects and deletes all the edit holds.
void typeKeys(QWidget* edit, const QString& text);
void typeInto(QWidget* edit, const QString& text);

// Where the field under test begins in a scene's record.
constexpr int kFieldAt = 12;

// One page with one form over a record of pseudo-random bytes, and the
// widget under test.
struct CFormScene {
  static constexpr int kRecordSize = 64;

  QWidget page;
  CTestRecord record{kRecordSize, 7};
  CRecordForm form;
  QWidget* widget = nullptr;  // the widget under test
  QStandardItemModel items;   // bit masks: one checkable item per bit
  CRecordRow* row = nullptr;

  CFormScene() { form.setRecord(record.data(), record.size()); }

  template <typename Widget>
  Widget* make()
  {
    auto* made = new Widget(&page);
    widget = made;
    return made;
  }
  QComboBox* combo(const QStringList& texts, const QVariantList& data = {});
  QSpinBox* spin(int minimum, int maximum);
  // Appends count checkable items "Channel1" ... to items.
  void addChannels(int count);
  template <typename Widget>
  Widget* shown() const
  {
    return qobject_cast<Widget*>(widget);
  }
};

// Zone minutes west of UTC as the code hours * 100 + minutes east of it, and back.
QVariant zoneCode(const QVariant& minutes);
QVariant zoneMinutes(const QVariant& code);
