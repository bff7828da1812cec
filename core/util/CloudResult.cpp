/*
 * Translates cloud result codes through a fixed table, searched from the top, with one fallback
 * for codes that have no row.
 */
#include "util/CloudResult.h"

#include "TarskRecords.h"

namespace {

struct CodeMapping {
  int32_t cloud;
  int32_t exported;
};

const CodeMapping kMappings[] = {
    {-30, TARSK_CLIENT_ERROR_CONNECT_SERVER}, {-11, TARSK_CLIENT_ERROR_CONNECT_SERVER},
    {-10, TARSK_CLIENT_ERROR_CONNECT_SERVER}, {-9, TARSK_CLIENT_ERROR_CONNECT_SERVER},
    {-6, TARSK_CLIENT_ERROR_CONNECT_SERVER},  {-5, TARSK_CLIENT_ERROR_CONNECT_SERVER},
    {-4, TARSK_CLIENT_ERROR_CONNECT_SERVER},  {-3, TARSK_CLIENT_ERROR_CONNECT_SERVER},
    {-2, TARSK_CLIENT_ERROR_CONNECT_SERVER},  {-22, TARSK_CLIENT_ERROR_PASSWORD},
    {-21, TARSK_CLIENT_ERROR_USER_NOTEXIST},  {-12, TARSK_CLIENT_ERROR_TIMEOUT},
    {-1, 0},
};

}  // namespace

int32_t mapCloudResult(int32_t cloudCode)
{
  for (const CodeMapping& m : kMappings) {
    if (m.cloud == cloudCode)
      return m.exported;
  }
  // Zero and positive codes have no row either, so they too come back as the invalid-parameter
  // error; only -1 maps to 0.
  return TARSK_CLIENT_ERROR_INVALID_PARAM;
}
