// A zero-filled heap buffer for records that hold the device's passwords in
// clear: its bytes are wiped (in a way the compiler may not drop) whenever
// the buffer is refilled or released, so that no password outlives the
// record it came with.
#pragma once

#include <cstddef>

class CWipedBuffer {
public:
  CWipedBuffer() = default;
  explicit CWipedBuffer(size_t size) { reset(size); }
  ~CWipedBuffer() { release(); }
  CWipedBuffer(const CWipedBuffer&) = delete;
  CWipedBuffer& operator=(const CWipedBuffer&) = delete;

  // Wipes and frees the bytes held, then holds size zero bytes.
  void reset(size_t size);
  // Wipes and frees the bytes held.
  void release();
  // Wipes the bytes held and keeps them.
  void wipe();

  char* data() const { return m_data; }
  size_t size() const { return m_size; }
  bool isNull() const { return m_data == nullptr; }
  template <typename Record>
  Record* as() const
  {
    return m_size >= sizeof(Record) ? reinterpret_cast<Record*>(m_data) : nullptr;
  }

private:
  char* m_data = nullptr;
  size_t m_size = 0;
};
