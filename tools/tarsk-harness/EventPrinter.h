// Prints the harness's lines: every event of the library and every call's
// result, one whole line at a time although events arrive on the library's
// own threads.
#pragma once

#include <cstdint>

#include "TarskClient.h"

class CEventPrinter {
public:
  // The callback to register: "event <class> <code> <v1> ... <v6>", and for
  // the text event (class 7 code 0) its text in double quotes.
  static int32_t TARSK_CALL OnEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2,
                                    intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user);
  // One line, formatted as printf does, written and flushed whole.
  static void PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static int EventCount();
  // Waits up to waitMs until count events of that class and code have
  // arrived since the start; true when they have.
  static bool WaitForEvents(int32_t eventClass, int32_t code, int count, int waitMs);
};
