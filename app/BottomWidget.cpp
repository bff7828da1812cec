/*
 * Lays out four fixed labels in one row; their texts are set once at construction and nothing here
 * changes them afterwards.
 */
#include "BottomWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace BottomWidget {
const char* const kLabelStyle = "color:rgb(92,101,118);font-family:Arial Black;font-size:16px;";
}  // namespace BottomWidget

CBottomWidget::CBottomWidget(QWidget* parent) : QWidget(parent), m_row(new QWidget(this))
{
  resize(535, 30);
  setWindowTitle(tr("CBottomWidget"));
  m_row->setObjectName(QStringLiteral("horizontalLayoutWidget"));
  // Placed by hand, not by a layout on the strip: the row ends at x = 10 + 420 = 430 and does not
  // grow when the strip is resized.
  m_row->setGeometry(10, 0, 420, 30);
  auto* layout = new QHBoxLayout(m_row);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSpacing(6);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(addLabel(QStringLiteral("labelUserTag"), tr("User:"), true));
  layout->addWidget(addLabel(QStringLiteral("labelUser"), tr("admin"), true));
  layout->addWidget(addLabel(QStringLiteral("labelTimeTag"), tr("Time:"), true));
  layout->addWidget(addLabel(QStringLiteral("labelTime"), tr("2014/12/20  12:00:00"), false));
}

QLabel* CBottomWidget::addLabel(const QString& objectName, const QString& text, bool centred)
{
  auto* label = new QLabel(text, m_row);
  label->setObjectName(objectName);
  label->setStyleSheet(QLatin1String(BottomWidget::kLabelStyle));
  // Plain text shows a name holding "<" or "&" literally instead of reading it as markup.
  label->setTextFormat(Qt::PlainText);
  if (centred)
    label->setAlignment(Qt::AlignCenter);
  return label;
}
