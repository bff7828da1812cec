/*
 * Joins two encoding pages to one set of container signals, so that outside code can connect to
 * the container alone. Rate queries leave the media page by signal-to-signal connections, and the
 * answers enter it the same way. Requests of the snapshot page go through slots instead, because
 * each must be checked before it is passed on.
 */
#include "EncodeConfig.h"

#include "EncodeMediaConfig.h"
#include "EncodeSnapShotConfig.h"

CEncodeConfig::CEncodeConfig(QWidget* parent)
    : CConfigTabContainer(parent), m_media(new CEncodeMediaConfig(this)), m_snapShot(new CEncodeSnapShotConfig(this))
{
  setObjectName(QStringLiteral("CEncodeConfig"));
  addTab(m_media, tr("Media"));
  // The page is a child widget but not a tab, so without this it would appear on top of the
  // container when that is shown.
  m_snapShot->hide();

  connect(this, &CEncodeConfig::updateEncodeBitRateValue, m_media, &CEncodeMediaConfig::onUpdateEncodeBitRateValue);
  connect(this, &CEncodeConfig::updateQualifiedRate, m_media, &CEncodeMediaConfig::onUpdateQualifiedRate);
  connect(m_media, &CEncodeMediaConfig::getCodeStearmValue, this, &CEncodeConfig::getCodeStearmValue);
  connect(m_media, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, this,
          &CEncodeConfig::getCodeStreamValueByFrameChanged);
  connect(m_snapShot, &CConfigPageBase::saveConfig, this, &CEncodeConfig::onSnapShotSave);
  connect(m_snapShot, &CConfigPageBase::getConfig, this, &CEncodeConfig::onSnapShotGet);
}

// A page once shown has connected itself to the hub; relaying its request
// as well would send it twice.
void CEncodeConfig::onSnapShotSave(int type, char* buffer, int size)
{
  if (!m_snapShot->reachesHubItself())
    emit saveConfig(type, buffer, size);
}

void CEncodeConfig::onSnapShotGet(int type, char* buffer, int size)
{
  if (!m_snapShot->reachesHubItself())
    emit getConfig(type, buffer, size);
}
