/*
 * Carries a device search from the Search button to the queries. onSearch stops while a record is
 * downloading or when the range is refused, then announces the search, checks the number of
 * channels and calls onGetedSearchedChannel for each one. The queries of one search share one
 * number, and each reads the times and the type from the form.
 */
#include "PlaybackSearchDevice.h"

#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QToolButton>

namespace {

constexpr int kMaxSearchChannels = 32;
constexpr int kSearchNumberWrap = 10;

}  // namespace

CPlaybackSearchDevice::CPlaybackSearchDevice(QWidget* parent)
    : CPlaybackSearchPanel(parent, 1, QStringLiteral("PlaybackSearchDevice"), 1)
{
  connect(m_search, &QToolButton::clicked, this, &CPlaybackSearchDevice::onSearch);
  connect(this, &CPlaybackSearchDevice::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
  connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchDevice::onGetedSearchedChannel);
  connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
          &CPlaybackSearchDevice::noticeHasSelectedChannels);
}

void CPlaybackSearchDevice::onSearch()
{
  bool downloading = false;
  // The receiver writes its answer into downloading during the emit, so the call has to be direct;
  // with no receiver the search goes on.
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

  // The whole list is fetched first, so that the count is known before any query goes out: 32
  // channels pass, 33 are refused.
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
