// The device configuration types: for each DeviceConfigType its record, the
// record's size and the configuration library's calls that read and save it,
// and the two runs over a library session that the configuration module's
// get and set handlers make.
#pragma once

#include "TarskConfigTypes.h"
#include "modules/TuneboxApi.h"

#include <cstdint>

// Int32 values of the bit-rate table that the library fills for one stream.
constexpr int32_t kBitRateTableValues = 32;

// One read or save as the configuration module asks it.
struct SConfigRequest {
  int32_t deviceId = 0;     // the device list's id
  int32_t channel = 0;      // per-channel records: the channel
  int32_t type = -1;        // DeviceConfigType
  int32_t length = 0;       // the caller's buffer length
  int32_t flag = 0;         // alarm-source flag (46), search protocol (61)
  uint8_t* buffer = nullptr;  // the caller's record
};

class CConfigTypeTable {
public:
  // How a record travels: through a zeroed work area that is then copied,
  // straight through the caller's buffer, or not at all.
  enum class EAccess { None, Copy, Direct };
  struct SCall {
    const TuneboxApi* api;
    uint32_t libraryId;   // the device id as the library takes it
    int32_t channel;
    int32_t flag;
    uint8_t* area;        // the work area or the caller's buffer
  };
  using Step = int32_t (*)(const SCall&);

  struct SRow {
    int32_t type;
    const char* name;
    int32_t size;           // the record's bytes (0: the caller's length)
    EAccess read;
    Step readStep;
    int32_t readArea;       // work area bytes when above size
    int32_t readCopy;       // bytes copied whatever the caller's length; 0: the caller's length up to size
    bool readResultAsIs;    // false: a result of 0 counts as 1
    const char* readCall;
    EAccess save;
    Step saveStep;
    int32_t saveArea;       // work area bytes when above size
    bool saveZeroIsOne;
    const char* saveCall;
  };

  // The row of the type, or null for a number without read and save.
  static const SRow* Find(int32_t type);
  static const SRow* Rows(int& count);

  // The read's result as the module reports it: -1 for a null buffer or one
  // shorter than a record the library writes into directly, 0 for a type
  // without a read (buffer untouched), else the library's result. Copies
  // never pass the caller's length.
  static int32_t Read(const TuneboxApi& api, uint32_t libraryId, const SConfigRequest& request);
  // Bit-rate tables of an ENCODE_CONFIG_INFO record, filled into table
  // (kBitRateTableValues int32). After a read of type 37, per stream 0 and 1:
  static int32_t LoadedStreamRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record, int32_t channel,
                                   int32_t stream, int32_t* table);
  // Type 48: the query table's eighth value carries over for the extra stream.
  // Both queries answer -1 with the table of NoRates for a null record.
  static int32_t CodeStreamRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record, int32_t channel,
                                 int32_t stream, const int32_t* query, int32_t* table);
  // Type 49: the stream's 28-byte SDK_VIDEO_FORMAT before the change; -1
  // without a call when it is null.
  static int32_t FrameChangeRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record, int32_t channel,
                                  const void* format, int32_t stream, int32_t* table);

  // The two bit-rate queries (48, 49), which the read handler answers with
  // a table.
  static bool IsRateQuery(int32_t type)
  {
    return type == CFG_TYPE_CODE_STREAM_VALUE || type == CFG_TYPE_FRAME_CHANGE;
  }
  // The table of a bit-rate query that could not be asked: zero, with the
  // mark that every answer of 48 and 49 carries.
  static void NoRates(int32_t* table);

  // The length the read's answer reports: the caller's, except for the
  // device search (61), which names its search so that a late answer of an
  // earlier search can be told from the newest: -1 for the local search
  // (flag -1), else the flag, the list search's protocol.
  static int32_t AnsweredLength(const SConfigRequest& request);

  // The save's result: -1 for a null buffer or one shorter than the record,
  // -25 for a type without a save, else the library's result.
  static int32_t Save(const TuneboxApi& api, uint32_t libraryId, const SConfigRequest& request);
};
