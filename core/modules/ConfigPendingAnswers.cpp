#include "modules/ConfigPendingAnswers.h"

#include "TarskConfigTypes.h"
#include "modules/ConfigureRequests.h"

int32_t CConfigPendingAnswers::Add(const SRequest& request)
{
  QMutexLocker lock(&m_mutex);
  // Tokens wrap past the largest int32 to 1; a token still waiting after
  // two thousand million requests is not handed out again.
  do {
    m_lastToken = m_lastToken == INT32_MAX ? 1 : m_lastToken + 1;
  } while (m_waiting.count(m_lastToken) != 0);
  m_waiting.emplace(m_lastToken, request);
  return m_lastToken;
}

void CConfigPendingAnswers::Forget(int32_t token)
{
  QMutexLocker lock(&m_mutex);
  m_waiting.erase(token);
}

void CConfigPendingAnswers::Answered(int32_t token, int32_t notification)
{
  QMutexLocker lock(&m_mutex);
  auto it = m_waiting.find(token);
  if (it == m_waiting.end())
    return;
  // The query after a frame-rate change sends its table and then the read's
  // answer; the caller waits for the last of them.
  const bool last = notification == ConfigureRequests::kNoteConfigRead ||
                    (notification == ConfigureRequests::kNoteQueryRates &&
                     it->second.type == CFG_TYPE_CODE_STREAM_VALUE);
  if (last)
    m_waiting.erase(it);
}

std::vector<CConfigPendingAnswers::SRequest> CConfigPendingAnswers::TakeAll()
{
  std::map<int32_t, SRequest> taken;
  {
    QMutexLocker lock(&m_mutex);
    taken.swap(m_waiting);
  }
  // Tokens rise with every request (until they wrap once in two thousand
  // million), so their order is the order of posting.
  std::vector<SRequest> out;
  out.reserve(taken.size());
  for (const auto& entry : taken)
    out.push_back(entry.second);
  return out;
}

int CConfigPendingAnswers::Count() const
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(m_waiting.size());
}
