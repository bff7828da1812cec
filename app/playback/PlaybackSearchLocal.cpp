/*
 * Carries a local search out in two steps: onSearch accepts the range and asks the tree for its
 * channels, and the tree's answers arrive in onGetedSearchedChannel, which reads the times and the
 * type from the form and sends one query for each.
 */
#include "PlaybackSearchLocal.h"

#include "widgets/DeviceTreeWidget.h"

#include <QToolButton>

CPlaybackSearchLocal::CPlaybackSearchLocal(QWidget* parent)
    : CPlaybackSearchPanel(parent, 2, QStringLiteral("PlaybackSearchLocal"), 2)
{
  connect(m_search, &QToolButton::clicked, this, &CPlaybackSearchLocal::onSearch);
  connect(this, &CPlaybackSearchLocal::getSelectedChannels, m_tree, &CDeviceTreeWidget::onGetSelectedChannels);
  connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchLocal::onGetedSearchedChannel);
  connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
          &CPlaybackSearchLocal::noticeHasSelectedChannels);
}

// The tree answers getSelectedChannels with a channelSelected per checked
// channel, and itself tells the operator when none is checked.
void CPlaybackSearchLocal::onSearch()
{
  if (!timesAccepted())
    return;
  // The old records have to be cleared before the tree's answers start new queries.
  emit preSearchRecord();
  emit getSelectedChannels();
}

void CPlaybackSearchLocal::onGetedSearchedChannel(long device, int channel)
{
  emit queryRecord(device, channel, m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex());
}
