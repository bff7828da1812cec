/*
 * Joins an edit field and a clear button laid over its trailing end. Text changes of either origin
 * go through checkButton, which fades the button, while only typed edits are passed straight on as
 * filterChanged. Clearing through reset is not a typed edit for the field, so reset reports it
 * itself. The text margins set in the constructor also decide the button's geometry on resize.
 */
#include "FilterWidget.h"

#include "HintLineEdit.h"
#include "IconButton.h"
#include "IconSet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>

FilterWidget::FilterWidget(QWidget* parent, int layoutMode)
    : QWidget(parent), m_edit(new HintLineEdit(this)), m_button(new IconButton(m_edit))
{
  setObjectName("FileterWidget");
  setTexts();
  // Keep typed text clear of the button at the trailing end.
  const int margin = style()->inherits("OxygenStyle") ? 24 : 22;
  if (layoutDirection() == Qt::LeftToRight)
    m_edit->setTextMargins(0, 0, margin, 0);
  else
    m_edit->setTextMargins(margin, 0, 0, 0);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The stretch takes the spare width and pushes the field to the trailing end of the row.
  if (layoutMode == 0)
    row->addStretch();
  row->addWidget(m_edit);

  m_button->setIcon(clearIcon());
  connect(m_button, &IconButton::clicked, this, &FilterWidget::reset);
  connect(m_edit, &QLineEdit::textChanged, this, &FilterWidget::checkButton);
  // textEdited stays silent on setText(), so a text set by the program does not report a filter
  // change.
  connect(m_edit, &QLineEdit::textEdited, this, &FilterWidget::filterChanged);
}

void FilterWidget::setTexts()
{
  m_edit->setPlaceholderText(tr("Filter"));
  m_edit->setAccessibleName(tr("Filter"));
  m_button->setToolTip(tr("Clear text"));
  m_button->setAccessibleName(tr("Clear text"));
}

QIcon FilterWidget::clearIcon() const
{
  // The names look swapped but are meant so: the "rtl" icon points left, towards the text, from a
  // button at the right end.
  const char* themeName =
      layoutDirection() == Qt::LeftToRight ? "edit-clear-locationbar-rtl" : "edit-clear-locationbar-ltr";
  QIcon icon = QIcon::fromTheme(QLatin1String(themeName));
  if (icon.isNull())
    icon = QIcon::fromTheme(QLatin1String("edit-clear"));
  if (icon.isNull())
    icon = createIconSet(QLatin1String("cleartext.png"));
  return icon;
}

QString FilterWidget::text() const
{
  return m_edit->text();
}

void FilterWidget::setText(const QString& text)
{
  m_edit->setText(text);
}

bool FilterWidget::mouseFocusOnly() const
{
  return m_edit->mouseFocusOnly();
}

void FilterWidget::setMouseFocusOnly(bool on)
{
  m_edit->setMouseFocusOnly(on);
}

void FilterWidget::setBoxHeight(int height)
{
  setFixedHeight(height);
  m_edit->setFixedHeight(height);
}

void FilterWidget::reset()
{
  // Clearing an empty field changes nothing, so listeners are not told to filter again.
  if (m_edit->text().isEmpty())
    return;
  m_edit->clear();
  // clear() emits textChanged but not textEdited, so without this line listeners would keep the
  // old filter.
  emit filterChanged(QString());
}

// The button fades only when the text turns from empty to not empty or back.
void FilterWidget::checkButton(const QString& text)
{
  if (m_previousText.isEmpty() || text.isEmpty())
    m_button->fade(!m_edit->text().isEmpty());
  m_previousText = text;
}

void FilterWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const QMargins margins = m_edit->textMargins();
  if (layoutDirection() == Qt::LeftToRight) {
    // In field coordinates, as the button is the field's child: a width of 200 and a margin of 22
    // give left 174 and a button 26 wide.
    const int left = m_edit->width() - 1 - margins.right() - 3;
    m_button->setGeometry(left, 0, m_edit->width() - left, m_edit->height());
  } else {
    m_button->setGeometry(0, 0, margins.left() + 3, m_edit->height());
  }
}

void FilterWidget::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::LanguageChange)
    setTexts();
  QWidget::changeEvent(event);
}
