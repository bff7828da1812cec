// The maker's cloud client as a function table, filled by name from the
// library "ZentCloudClientAPI" in the program directory; tests may put a
// scripted table in its place. Records are those the cloud calls pass.
#pragma once

#include "util/SdkFunctionTable.h"

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#  define ZENTCLOUD_API_CALL __stdcall
#else
#  define ZENTCLOUD_API_CALL
#endif

// A device of the account's list: 180 bytes, filled by the cloud client.
struct ZentCloudDeviceRecord {
  char SerialNumber[20];
  char DeviceName[64];
  uint8_t Unread[64];
  char User[16];
  char Password[16];
};
static_assert(sizeof(ZentCloudDeviceRecord) == 180, "cloud device record is 180 bytes");

// The change-device record has the device record's layout.
using ZentCloudChangeRecord = ZentCloudDeviceRecord;

// The list buffer: room for 100 device records.
constexpr int kZentCloudListBytes = 18000;
constexpr int kZentCloudListCapacity = kZentCloudListBytes / static_cast<int>(sizeof(ZentCloudDeviceRecord));

// A device to add, passed by value: 256 bytes.
struct ZentCloudAddRecord {
  char SerialNumber[32];
  char DeviceName[64];
  uint8_t Zero[64];
  char Address[32];
  char Port[32];  // decimal text
  char User[16];
  char Password[16];
};
static_assert(sizeof(ZentCloudAddRecord) == 256, "cloud add-device record is 256 bytes");

// The update check's answer: 1188 bytes.
struct ZentCloudUpdateRecord {
  int32_t Result;
  char Version[32];
  char Text[128];
  char LongText[1024];
};
static_assert(sizeof(ZentCloudUpdateRecord) == 1188, "update record is 1188 bytes");

// The update check's question: 71936 bytes.
struct ZentCloudQueryRecord {
  int32_t Reserved0;
  char Product[64];     // "1"
  char BuildStamp[32];  // "2015-06-23-15"
  uint8_t Reserved[71836];
};
static_assert(sizeof(ZentCloudQueryRecord) == 71936, "update query record is 71936 bytes");

// X(result, member, parameters); the library exports "ZentCloudClient_<member>".
#define ZENTCLOUD_FUNCTIONS(X)                                                               \
  X(int32_t, Init, (const char* server, int32_t port, int32_t timeoutMs))                    \
  X(int32_t, GetDeviceByUserName, (void* buffer, const char* user, const char* password))    \
  X(int32_t, AddDevice, (ZentCloudAddRecord device, const char* user, const char* password)) \
  X(int32_t, ChangeDevInfo,                                                                  \
    (const ZentCloudChangeRecord* device, const char* user, const char* password))           \
  X(int32_t, DeleteDevice, (const char* cloudId, const char* user, const char* password))    \
  X(int32_t, TestUpdate,                                                                     \
    (ZentCloudUpdateRecord* update, const ZentCloudQueryRecord* query, int32_t flag))

struct ZentCloudApi {
#define ZENTCLOUD_API_MEMBER(result, member, params) result(ZENTCLOUD_API_CALL* member) params = nullptr;
  ZENTCLOUD_FUNCTIONS(ZENTCLOUD_API_MEMBER)
#undef ZENTCLOUD_API_MEMBER
};

class CZentCloudApi : public CSdkFunctionTable<ZentCloudApi> {
public:
  // The port and time-out every Init passes.
  static const int32_t kPort = 15010;
  static const int32_t kTimeoutMs = 5000;

  static CZentCloudApi* GetInstance();

  // True when every member of the table is filled.
  static bool IsComplete(const ZentCloudApi& table);

private:
  CZentCloudApi();
  static ZentCloudApi FillFrom(void* library);
};
