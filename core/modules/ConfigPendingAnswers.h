// The configuration reads and bit-rate queries whose callers lend the core a
// buffer and wait for the answer: each is noted when it is posted and
// crossed off when its answer is raised. Those still waiting when the
// library ends are answered with a failure then, once no module can write
// into a caller's buffer any more, so that every caller learns that the core
// is done with its buffer.
#pragma once

#include <QMutex>

#include <cstdint>
#include <map>
#include <vector>

class CConfigPendingAnswers {
public:
  struct SRequest {
    int32_t deviceId = 0;
    int32_t channel = 0;
    int32_t type = 0;      // DeviceConfigType; 48 and 49 are the bit-rate queries
    int32_t length = 0;    // a read: the length its answer reports; a query: the stream
    intptr_t buffer = 0;   // the caller's buffer, or the caller's encoding record of a query
  };

  // The token (never 0) that the request carries as its LinkId and the
  // module's answers carry back.
  int32_t Add(const SRequest& request);
  // The request was not posted after all.
  void Forget(int32_t token);
  // The module's notification (its type) for the request of the token was
  // raised: a read's answer ends a read and the query after a frame-rate
  // change (49), the bit-rate table ends the other query (48). Other tokens
  // (0 among them) are left alone.
  void Answered(int32_t token, int32_t notification);
  // Every request still waiting, in the order they were posted; none is
  // left waiting afterwards.
  std::vector<SRequest> TakeAll();
  int Count() const;

private:
  mutable QMutex m_mutex;                  // guards the two below; taken alone
  int32_t m_lastToken = 0;
  std::map<int32_t, SRequest> m_waiting;   // by token
};
