// Jovision's network SDK as the core sees it: its records and a table of
// function pointers filled by name from libJovNet.so ("JovNet_<member>").
// The layouts are the SDK's; each size is checked.
#pragma once

#include <cstdint>

#define JOVNET_CALL

struct JovFrame {
  int32_t Type;               // 0 description, 1 I-frame, 2 P-frame, 3 sound, others above
  int32_t Length;
  const uint8_t* Buffer;
};
static_assert(sizeof(JovFrame) == 8 + sizeof(void*), "JovFrame layout");

struct JovSearchAnswer {
  char SerialNumber[16];      // 0
  char Address[16];           // 16
  int32_t Port;               // 32
  char Name[136];             // 36
};
static_assert(sizeof(JovSearchAnswer) == 172, "JovSearchAnswer is 172 bytes");

using JovEventCallback = void(JOVNET_CALL*)(int32_t connection, int32_t event, const char* text, void* user);
using JovDataCallback = void(JOVNET_CALL*)(int32_t connection, const JovFrame* frame, void* user);
using JovSpareCallback = void(JOVNET_CALL*)(int32_t connection, void* user);
using JovSearchCallback = void(JOVNET_CALL*)(const JovSearchAnswer* answer, void* user);

// X(result, member, parameters)
#define JOVNET_FUNCTIONS(X)                                                                                   \
  X(int32_t, Init, (int32_t localPort))                                                                       \
  X(void, Release, ())                                                                                        \
  X(void, RegisterCallbacks, (JovEventCallback event, JovDataCallback data, JovSpareCallback spare,          \
                              JovSearchCallback search, void* user))                                          \
  X(int32_t, Connect, (int32_t channel, const char* target, int32_t port, const char* userName,              \
                       const char* password, int32_t bySerial))                                               \
  X(int32_t, Disconnect, (int32_t connection))                                                                \
  X(int32_t, StartLanSearch, (int32_t waitMs))

struct JovNetApi {
#define JOVNET_API_MEMBER(result, member, params) result(JOVNET_CALL* member) params = nullptr;
  JOVNET_FUNCTIONS(JOVNET_API_MEMBER)
#undef JOVNET_API_MEMBER
};
