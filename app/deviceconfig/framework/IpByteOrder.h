#pragma once

// Device records keep an IPv4 address as a 32-bit field whose bytes in
// memory are the address's octets in reading order (192, 168, 0, 1); read as
// a little-endian number that is the reverse of the host-order number that
// QHostAddress takes. This turns one into the other, both ways.
int swapIpByteOrder(int value);
