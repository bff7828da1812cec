#include "PlaybackSearchPanel.h"

#include "playback/RecordSearchType.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TabLeavingEdit.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <cstdint>

CPlaybackSearchPanel::CPlaybackSearchPanel(QWidget* parent, int treeUsage, const QString& objectName,
                                           int editColumns)
    : QWidget(parent)
{
  setObjectName(objectName);
  buildForm(treeUsage, editColumns);
}

void CPlaybackSearchPanel::buildForm(int treeUsage, int editColumns)
{
  // One text and colour table for every panel of this class, translated once.
  static const QStringList texts{tr("All"), tr("IOAlarm"), tr("MotionAlarm"), tr("Regular"), tr("Manual")};
  static QList<QColor> colors;
  if (colors.isEmpty()) {
    for (int type = 0; type < kRecordSearchTypeCount; ++type)
      colors.append(recordSearchTypeColor(type));
  }

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  m_tree = new CDeviceTreeWidget(this, treeUsage);
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tree->setMinimumWidth(220);
  grid->addWidget(m_tree, 0, 0, 1, editColumns + 1);

  m_type = new QComboBox(this);
  m_type->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  m_type->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (int type = 0; type < kRecordSearchTypeCount; ++type)
    m_type->addItem(recordSearchTypeSwatch(colors.at(type)), texts.at(type), type);
  m_type->setCurrentIndex(RecordSearchAll);

  const QDate today = QDate::currentDate();
  m_begin = new CTabLeavingDateTimeEdit(QDateTime(today, QTime(0, 0, 0)), this);
  m_end = new CTabLeavingDateTimeEdit(QDateTime(today, QTime(23, 59, 59)), this);
  for (QDateTimeEdit* edit : {m_begin, m_end}) {
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    // The narrow search tab leaves no room for spin arrows beside a full
    // date and time; keys and the wheel still step the current section.
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  const QString labels[] = {tr("Type"), tr("Begin"), tr("End")};
  QWidget* fields[] = {m_type, m_begin, m_end};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(labels[i], this);
    label->setFixedWidth(kSearchLabelWidth);
    label->setBuddy(fields[i]);
    grid->addWidget(label, 2 + i, 0);
    // Where the edits are wider than the Type box they take a third column.
    grid->addWidget(fields[i], 2 + i, 1, 1, i == 0 ? 1 : editColumns);
  }

  m_search = new QToolButton(this);
  m_search->setText(tr("Search"));
  m_search->setObjectName(QStringLiteral("CommonToolButton"));
  m_search->setFixedHeight(30);
  m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(m_search, 5, 0, 1, editColumns + 1);
}

// The checks every search makes on its range; a time-line search covers one
// day, so a range over two days moves the end back to the begin's day.
bool CPlaybackSearchPanel::timesAccepted()
{
  const QDateTime begin = m_begin->dateTime();
  const QDateTime end = m_end->dateTime();
  if (static_cast<uint32_t>(begin.toSecsSinceEpoch()) > static_cast<uint32_t>(end.toSecsSinceEpoch())) {
    FancyMessageBox::showMessage(tr("The begin time should be earlier than the end time!"));
    return false;
  }
  if (m_mode == 1 && begin.date() != end.date()) {
    FancyMessageBox::showMessage(tr("Time mode can only search a day of record!"));
    m_end->setDate(begin.date());
    return false;
  }
  return true;
}


void CPlaybackSearchPanel::onChangeRecordPannelType(int mode)
{
  m_mode = mode;
  if (mode == 1)
    m_end->setDate(m_begin->date());
}
