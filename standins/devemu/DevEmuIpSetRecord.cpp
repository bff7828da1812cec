/*
 * Reads a client's address change out of a fixed-layout record by copying each field from its
 * offset into the change.
 */
#include "DevEmuIpSetRecord.h"

#include "DevEmuRecordBytes.h"

namespace {
namespace IpSetRecord {
constexpr int kSize = 220, kNetRecord = 8, kUser = 152, kPassword = 184, kTextWidth = 32;
constexpr int kAddress = kNetRecord + 64, kMask = kNetRecord + 68, kGateway = kNetRecord + 72;
// The hardware address starts at 117 and its 35 bytes end at 152, where the user name begins.
constexpr int kMac = kNetRecord + 109, kMacWidth = 35;
}  // namespace IpSetRecord
}  // namespace

bool CDevEmuIpSetRecord::Parse(const QByteArray& record, SDevEmuAddressChange& change) {
    using namespace IpSetRecord;
    if (record.size() < kSize) return false;
    change.mac = CDevEmuRecordBytes::TextAt(record, kMac, kMacWidth);
    change.address = CDevEmuRecordBytes::AddressAt(record, kAddress);
    change.mask = CDevEmuRecordBytes::AddressAt(record, kMask);
    change.gateway = CDevEmuRecordBytes::AddressAt(record, kGateway);
    change.user = CDevEmuRecordBytes::TextAt(record, kUser, kTextWidth);
    change.password = CDevEmuRecordBytes::TextAt(record, kPassword, kTextWidth);
    // The other fields are already filled in when this returns false, so use the change only on
    // success.
    return !change.mac.isEmpty();
}
