// A buffer between two inaccessible pages, so that any access just before or
// just after it stops the process, with or without AddressSanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

class CPageGuardedBuffer
{
public:
    enum class EPlacement {
        AtEnd,   // the last byte lies just before the upper guard page
        AtStart  // the first byte lies just after the lower guard page
    };

    CPageGuardedBuffer(size_t size, EPlacement placement);
    ~CPageGuardedBuffer();
    CPageGuardedBuffer(const CPageGuardedBuffer &) = delete;
    CPageGuardedBuffer &operator=(const CPageGuardedBuffer &) = delete;

    bool Valid() const { return m_data != nullptr; }
    uint8_t *Data() { return m_data; }
    size_t Size() const { return m_size; }

private:
    void *m_mapping = nullptr;
    size_t m_mappingSize = 0;
    uint8_t *m_data = nullptr;
    size_t m_size;
};
