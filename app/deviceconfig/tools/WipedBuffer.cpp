/*
 * Zeroes heap bytes before they are freed or replaced.
 */
#include "WipedBuffer.h"

#include <cstdlib>
#include <string.h>

void CWipedBuffer::reset(size_t size)
{
  release();
  // Size 0 still asks for one byte, so isNull() can tell failure from emptiness.
  m_data = static_cast<char*>(std::calloc(size ? size : 1, 1));
  m_size = m_data ? size : 0;
}

void CWipedBuffer::release()
{
  wipe();
  std::free(m_data);
  m_data = nullptr;
  m_size = 0;
}

void CWipedBuffer::wipe()
{
  if (m_data)
    explicit_bzero(m_data, m_size);
}
