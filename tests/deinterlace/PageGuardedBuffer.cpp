/*
 * Maps whole pages plus an inaccessible one at each end and lays the bytes against one of them. If
 * mapping or protecting fails, the data pointer stays null; a mapping once made is still released
 * on destruction.
 */
#include "PageGuardedBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

CPageGuardedBuffer::CPageGuardedBuffer(size_t size, EPlacement placement)
    : m_size(size)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bodyPages = (size + page - 1) / page;
    m_mappingSize = (bodyPages + 2) * page;
    void *mapping = mmap(nullptr, m_mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    m_mapping = mapping;
    uint8_t *base = static_cast<uint8_t *>(mapping);
    uint8_t *upperGuard = base + (bodyPages + 1) * page;
    if (mprotect(base, page, PROT_NONE) != 0 || mprotect(upperGuard, page, PROT_NONE) != 0)
        return;
    // With 4096-byte pages, 5000 bytes placed at the end start 3192 bytes into the two body pages.
    m_data = placement == EPlacement::AtEnd ? upperGuard - size : base + page;
}

CPageGuardedBuffer::~CPageGuardedBuffer()
{
    if (m_mapping)
        munmap(m_mapping, m_mappingSize);
}
