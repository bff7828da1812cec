/*
 * Builds the byte patterns the record-form tests put into a record, reads back what a widget
 * shows, and plays the operator's typing. Expected and actual records are compared as byte arrays,
 * so a test gets the offsets that differ instead of a bare mismatch. The scene's helpers create
 * widgets on its page, and the last one made becomes the widget under test. The two zone functions
 * are inverses for whole minutes and serve as a converter pair.
 */
#include "RecordFormTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <cstring>
#include <random>

CTestRecord::CTestRecord(int size, unsigned seed) : m_data(new char[size_t(size)]), m_size(size)
{
  fill(seed);
}

void CTestRecord::fill(unsigned seed)
{
  // The same seed gives the same bytes, so a failing test can be repeated.
  std::mt19937 random(seed);
  for (int i = 0; i < m_size; ++i)
    m_data[i] = static_cast<char>(random() & 0xFF);
}

void CTestRecord::put(int offset, const QByteArray& bytes)
{
  // There is no bounds check: offset plus length must stay within the record.
  std::memcpy(m_data.get() + offset, bytes.constData(), size_t(bytes.size()));
}

QByteArray le32(qint64 value)
{
  QByteArray bytes(4, '\0');
  // Lowest byte first. The cast keeps the two's complement bits, so -480 gives 20 fe ff ff.
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((quint64(value) >> (8 * i)) & 0xFF);
  return bytes;
}

QByteArray le16(int value)
{
  return le32(value).left(2);
}

QByteArray field(const QByteArray& text, int width)
{
  // A text of full width is left without a closing zero.
  QByteArray bytes = text.left(width);
  bytes.append(QByteArray(width - bytes.size(), '\0'));
  return bytes;
}

QString differences(const QByteArray& before, const QByteArray& after)
{
  if (before.size() != after.size())
    return QStringLiteral("size");
  QStringList offsets;
  for (int i = 0; i < before.size(); ++i) {
    if (before[i] != after[i])
      offsets.append(QString::number(i));
  }
  return offsets.join(QLatin1Char(' '));
}

QByteArray patched(QByteArray record, int offset, const QByteArray& patch)
{
  record.replace(offset, patch.size(), patch);
  return record;
}

QString shownBy(const QWidget* widget)
{
  if (auto* edit = qobject_cast<const QLineEdit*>(widget))
    return edit->text();
  // An empty selection reads "-1:".
  if (auto* box = qobject_cast<const QComboBox*>(widget))
    return QStringLiteral("%1:%2").arg(box->currentIndex()).arg(box->currentText());
  if (auto* spin = qobject_cast<const QSpinBox*>(widget))
    return QString::number(spin->value());
  if (auto* slider = qobject_cast<const QAbstractSlider*>(widget))
    return QString::number(slider->value());
  if (auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  if (auto* date = qobject_cast<const QDateEdit*>(widget))
    return date->date().toString(Qt::ISODate);
  if (auto* time = qobject_cast<const QTimeEdit*>(widget))
    return time->time().toString(Qt::ISODate);
  return QStringLiteral("?");
}

void typeKeys(QWidget* edit, const QString& text)
{
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
      continue;
    }
    // QTest knows keys for ASCII only; a key without a code that carries the
    // character is what an input method delivers.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
  }
}

void typeInto(QWidget* edit, const QString& text)
{
  // Real key events reach the edit, unlike with setText(), so its validator or mask applies. An
  // empty text just leaves it cleared.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  typeKeys(edit, text);
}

QComboBox* CFormScene::combo(const QStringList& texts, const QVariantList& data)
{
  auto* box = make<QComboBox>();
  // Texts beyond the end of data get an invalid QVariant.
  for (int i = 0; i < texts.size(); ++i)
    box->addItem(texts[i], i < data.size() ? data[i] : QVariant());
  return box;
}

QSpinBox* CFormScene::spin(int minimum, int maximum)
{
  auto* box = make<QSpinBox>();
  box->setRange(minimum, maximum);
  return box;
}

void CFormScene::addChannels(int count)
{
  for (int i = 0; i < count; ++i) {
    auto* item = new QStandardItem(QStringLiteral("Channel%1").arg(items.rowCount() + 1));
    item->setCheckable(true);
    items.appendRow(item);
  }
}

QVariant zoneCode(const QVariant& minutes)
{
  // 210 gives 3 * 100 + 30 and, being west, -330.
  const qint64 m = minutes.toLongLong();
  const qint64 magnitude = qAbs(m) / 60 * 100 + qAbs(m) % 60;
  return qlonglong(m >= 0 ? -magnitude : magnitude);
}

QVariant zoneMinutes(const QVariant& code)
{
  // The sign flips back: 800 gives 8 * 60 = 480 and so -480.
  const qint64 c = code.toLongLong();
  const qint64 magnitude = qAbs(c) / 100 * 60 + qAbs(c) % 100;
  return qlonglong(c > 0 ? -magnitude : magnitude);
}
