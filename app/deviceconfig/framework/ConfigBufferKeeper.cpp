/*
 * Holds handed-over record buffers until an answer names an address inside one of them. keep()
 * creates the keeper if needed and appends the buffer, the queued slot frees the one that matches,
 * and the destructor frees the rest.
 */
#include "ConfigBufferKeeper.h"

#include "ConfigPageBase.h"

#include "gateway/GlobalLogic.h"

#include <cstdlib>

namespace config_buffer_keeper {
const char kObjectName[] = "ConfigBufferKeeper";
}  // namespace config_buffer_keeper

CConfigBufferKeeper::CConfigBufferKeeper(QObject* gateway) : QObject(gateway)
{
  // existing() finds the keeper by this name among the gateway's direct children, so no static
  // pointer can outlive the gateway.
  setObjectName(QLatin1String(config_buffer_keeper::kObjectName));
  // Queued: the answer is emitted on the core's thread, which is done with
  // the buffer by then.
  connect(CGlobalLogic::instance(), &CGlobalLogic::deviceConfigUpdated, this,
          &CConfigBufferKeeper::onDeviceConfigUpdated, Qt::QueuedConnection);
}

CConfigBufferKeeper::~CConfigBufferKeeper()
{
  for (char* buffer : m_buffers)
    std::free(buffer);
}

CConfigBufferKeeper* CConfigBufferKeeper::existing()
{
  // A read was sent, so the gateway that started the core exists.
  CGlobalLogic* gateway = CGlobalLogic::instance();
  return gateway->findChild<CConfigBufferKeeper*>(QLatin1String(config_buffer_keeper::kObjectName),
                                                 Qt::FindDirectChildrenOnly);
}

void CConfigBufferKeeper::keep(char* buffer)
{
  if (!buffer)
    return;
  prepare();
  existing()->m_buffers.append(buffer);
}

void CConfigBufferKeeper::prepare()
{
  if (!existing())
    new CConfigBufferKeeper(CGlobalLogic::instance());
}

int CConfigBufferKeeper::keptCount()
{
  CConfigBufferKeeper* keeper = existing();
  return keeper ? int(keeper->m_buffers.size()) : 0;
}

void CConfigBufferKeeper::onDeviceConfigUpdated(long, int, int, const char* record, int, int)
{
  // The address is only compared, never read through: by the time this queued call runs, a page
  // may already have freed the buffer it points into.
  const auto at = reinterpret_cast<quintptr>(record);
  for (int i = 0; i < m_buffers.size(); ++i) {
    const auto first = reinterpret_cast<quintptr>(m_buffers[i]);
    if (at >= first && at < first + DEVICE_CONFIG_BUFFER_SIZE) {
      std::free(m_buffers.takeAt(i));
      // An address lies in one buffer at most, and takeAt() has just shifted the indexes.
      return;
    }
  }
}
