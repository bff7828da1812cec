#include "PlaybackSearchDevice.h"

#include "playback/RecordSearchType.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <cstdint>

namespace {

constexpr int kMaxSearchChannels = 32;
constexpr int kSearchNumberWrap = 10;

}  // namespace

CPlaybackSearchDevice::CPlaybackSearchDevice(QWidget* parent)
    : QWidget(parent)
{
  buildForm();
  connect(m_search, &QToolButton::clicked, this, &CPlaybackSearchDevice::onSearch);
  connect(this, &CPlaybackSearchDevice::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
  connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchDevice::onGetedSearchedChannel);
  connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
          &CPlaybackSearchDevice::noticeHasSelectedChannels);
}

void CPlaybackSearchDevice::buildForm()
{
  // One text and colour table for every panel of this class, translated once.
  static const QStringList texts{tr("All"), tr("IOAlarm"), tr("MotionAlarm"), tr("Regular"), tr("Manual")};
  static QList<QColor> colors;
  if (colors.isEmpty()) {
    for (int type = 0; type < kRecordSearchTypeCount; ++type)
      colors.append(recordSearchTypeColor(type));
  }

  setObjectName(QStringLiteral("PlaybackSearchDevice"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  m_tree = new CDeviceTreeWidget(this, 1);
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tree->setMinimumWidth(220);
  grid->addWidget(m_tree, 0, 0, 1, 2);

  m_type = new QComboBox(this);
  m_type->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  m_type->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (int type = 0; type < kRecordSearchTypeCount; ++type)
    m_type->addItem(recordSearchTypeSwatch(colors.at(type)), texts.at(type), type);
  m_type->setCurrentIndex(RecordSearchAll);

  const QDate today = QDate::currentDate();
  m_begin = new QDateTimeEdit(QDateTime(today, QTime(0, 0, 0)), this);
  m_end = new QDateTimeEdit(QDateTime(today, QTime(23, 59, 59)), this);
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
    grid->addWidget(label, 2 + i, 0);
    grid->addWidget(fields[i], 2 + i, 1);
  }

  m_search = new QToolButton(this);
  m_search->setText(tr("Search"));
  m_search->setObjectName(QStringLiteral("CommonToolButton"));
  m_search->setFixedHeight(30);
  m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(m_search, 5, 0, 1, 2);
}

// The checks every search makes on its range; a time-line search covers one
// day, so a range over two days moves the end back to the begin's day.
bool CPlaybackSearchDevice::timesAccepted()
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

void CPlaybackSearchDevice::onSearch()
{
  bool downloading = false;
  emit isDownloading(downloading);
  if (downloading) {
    FancyMessageBox::showMessage(tr("Some record is downloading, please wait"));
    return;
  }
  if (!timesAccepted())
    return;
  ++m_searchNumber;
  emit recordTypeSearch(m_type->currentIndex());
  emit preSearchRecord();

  const QList<SelectedChannel> channels = m_tree->checkedChannels();
  if (channels.size() > kMaxSearchChannels) {
    FancyMessageBox::showMessage(tr("the selected channel is too much, the selected channel cann't more the 32"));
    return;
  }
  if (channels.isEmpty()) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return;
  }
  for (const SelectedChannel& channel : channels)
    onGetedSearchedChannel(channel.deviceId, channel.channel);
  emit noticeHasSelectedChannels(true);
}

void CPlaybackSearchDevice::onGetedSearchedChannel(long device, int channel)
{
  if (m_searchNumber == kSearchNumberWrap)
    m_searchNumber = 0;
  emit queryRecord(device, channel, m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex(), m_searchNumber);
}

void CPlaybackSearchDevice::onChangeRecordPannelType(int mode)
{
  m_mode = mode;
  if (mode == 1)
    m_end->setDate(m_begin->date());
}
