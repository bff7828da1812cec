// The channel-name buffers the item models lend the core: one request per
// device in flight, a further request waiting for its answer, each buffer
// taken back by the pointer the answer carries and freed by the owner.
#pragma once

#include <QString>

#include <map>
#include <memory>

class CChannelNameRequests {
public:
  static constexpr int kBufferBytes = 2048;
  static constexpr int kSlotBytes = 64;
  static constexpr int kSlots = kBufferBytes / kSlotBytes;  // 32 names

  CChannelNameRequests() = default;
  CChannelNameRequests(const CChannelNameRequests&) = delete;
  CChannelNameRequests& operator=(const CChannelNameRequests&) = delete;
  // Frees the buffers never answered: only safe once the core has stopped.
  ~CChannelNameRequests();

  // A zeroed buffer for the device's request; null while one is in flight
  // (the request is then remembered and due after that answer).
  char* start(long device);
  // The device whose request lent buffer; false for a buffer not lent here.
  bool owner(const char* buffer, long* device) const;
  // Frees an answered buffer; true when a further request for its device is due.
  bool finish(const char* buffer);
  int inFlight() const { return static_cast<int>(m_requests.size()); }

  // The name in slot (0-based) of an answered buffer, read within its 64 bytes.
  static QString slotText(const char* names, int slot);

private:
  struct Request {
    std::unique_ptr<char[]> buffer;
    bool again = false;  // asked once more while this one was in flight
  };
  std::map<long, Request> m_requests;  // by device id
};
