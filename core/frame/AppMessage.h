// The fixed-size message that carries every piece of device work between the
// app side and the worker modules.
#pragma once

#include <cstddef>
#include <cstdint>

// What a message expects of its receiver; other values are ignored by everyone.
enum MessageKind : int32_t {
  MessageKind_Request = 0,       // expects a response
  MessageKind_Response = 1,      // answers the request with the same Id
  MessageKind_Notification = 2,  // no response
};

// Parameters that can carry a pointer into the sender's memory (Param4,
// Param5, Param6..Param8) are pointer-sized; the rest are int32 as on the
// original 32-bit build, where the whole message is 572 bytes.
struct AppMessage {
  int32_t Type;      // message type; the router chooses the module by it
  int32_t Kind;      // MessageKind
  int32_t Id;        // request id; a response carries its request's id
  int32_t Result;    // result code of a response
  int32_t Param0;    // typically the channel
  int32_t Param1;
  int32_t Param2;
  int32_t Param3;
  intptr_t Param4;   // integer, or a pointer to a caller's buffer
  intptr_t Param5;   // integer, or a pointer to a caller's table
  int32_t DeviceId;  // device the message concerns
  intptr_t Param6;   // integer or pointer (login handles, times, records)
  intptr_t Param7;
  intptr_t Param8;
  char Data[512];    // zero-terminated text or a record copied by value
  int32_t LinkId;    // id of a message the sender keeps, for resuming it
};

constexpr size_t kAppMessageDataSize = sizeof(AppMessage::Data);

static_assert(offsetof(AppMessage, Param4) == 32, "integer head of AppMessage");
#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(AppMessage) == 572, "AppMessage keeps its 32-bit size");
#else
static_assert(offsetof(AppMessage, DeviceId) == 48, "AppMessage layout on 64-bit");
static_assert(offsetof(AppMessage, Data) == 80, "AppMessage layout on 64-bit");
static_assert(offsetof(AppMessage, LinkId) == 592, "AppMessage layout on 64-bit");
static_assert(sizeof(AppMessage) == 600, "AppMessage size on 64-bit");
#endif
