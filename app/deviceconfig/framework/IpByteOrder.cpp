/*
 * Reverses the four bytes of an address; applying it twice restores the value.
 */
#include "IpByteOrder.h"

#include <QtEndian>

int swapIpByteOrder(int value)
{
  return qbswap(value);
}
