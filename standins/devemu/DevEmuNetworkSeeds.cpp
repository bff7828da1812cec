/*
 * Fills one record per network setting or service of an emulated device by writing values at fixed
 * byte offsets. Most are constant; the common settings, DDNS, e-mail, DAS, SDK and PMS records
 * also draw on the device's address, name, serial or hardware address. Lists are written as a
 * count followed by fixed-width slots, or as equal entries of which only some are filled. The
 * methods share nothing but the constant tables, so they can run in any order.
 */
#include "DevEmuNetworkSeeds.h"

#include "DevEmuRecordBytes.h"

namespace {
namespace NetworkSeeds {

struct SAccessPoint {
    const char* ssid;
    int signal;                 // 0 to 5; a level beyond that reads as no signal
    const char* encryption;
    const char* authentication;
};
constexpr SAccessPoint kAccessPoints[] = {
    {"Shop-Office", 4, "WEP", "SHARED"},
    {"Shop-Store", 5, "AES", "WPA2PSK"},
    {"Yard", 7, "NONE", "OPEN"},
};
// The last text starts at 108 and is 32 wide, which makes the entry 140 bytes; the third one
// begins at 4 + 2 * 140 = 284.
constexpr int kAccessPointSize = 140;

const char* const kBannedAddresses[] = {"127.0.0.201", "127.0.0.202", "127.0.0.203"};
const char* const kDdnsProviders[] = {"DynDNS", "NoIP"};
constexpr int kDdnsEntrySize = 336;
const char* const kTransferProtocols[] = {"TCP", "UDP"};
const char* const kKeyboardProtocols[] = {"NETIP", "PELCOD", "PELCOP"};

// The five-entry service lists name their empty entries.
void NameEmptyEntries(CDevEmuRecordBytes& r, int entrySize, const QString& marker) {
    // Starts at 1 because the caller fills entry 0 itself. The text goes one byte into each entry,
    // behind its on/off byte: with entries of 344 bytes the first marker lies at 345.
    for (int entry = 1; entry < 5; ++entry) r.Text(entry * entrySize + 1, 64, marker);
}

}  // namespace NetworkSeeds
}  // namespace

void CDevEmuNetworkSeeds::Common(const SDevEmuSeedContext& context, int, QByteArray& record) {
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);                           // DHCP offered
    r.Byte(2, 1);                           // ONVIF port offered
    // Address, mask, gateway and hardware address lie 4 bytes further on here than in the network
    // record that CDevEmuIpSetRecord reads, so offsets cannot be carried over from one to the
    // other.
    r.Address(68, d.address);
    r.Address(72, d.mask);
    r.Address(76, d.gateway);
    r.Int(80, 80);                          // HTTP port
    // The device's real port, whereas the HTTP and ONVIF ports are the same for every device.
    r.Int(84, d.port);                      // TCP port
    r.Int(108, 0);                          // transmission policy: adaptive
    r.Text(113, 35, d.mac);
    r.Address(280, QStringLiteral("127.0.0.53"));
    r.Address(284, QStringLiteral("127.0.0.54"));
    r.Int(512, 8899);                       // ONVIF port
}

// Three access points in reach: one with WEP, one with WPA2, one whose
// signal level lies beyond the scale.
void CDevEmuNetworkSeeds::AccessPoints(const SDevEmuSeedContext&, int, QByteArray& record) {
    using namespace NetworkSeeds;
    CDevEmuRecordBytes r(record);
    // Taken from the table, so an access point added there is counted too.
    r.Int(0, static_cast<int>(sizeof kAccessPoints / sizeof kAccessPoints[0]));
    int entry = 4;
    for (const SAccessPoint& ap : kAccessPoints) {
        r.Text(entry, 36, QString::fromLatin1(ap.ssid));
        r.Int(entry + 36, ap.signal);
        r.Text(entry + 44, 32, QStringLiteral("Infra"));
        r.Text(entry + 76, 32, QString::fromLatin1(ap.encryption));
        r.Text(entry + 108, 32, QString::fromLatin1(ap.authentication));
        entry += kAccessPointSize;
    }
}

void CDevEmuNetworkSeeds::Enabled(const SDevEmuSeedContext&, int, QByteArray& record) {
    // The one field set is the switch in the first byte; the rest of the record stays as the
    // caller gave it.
    CDevEmuRecordBytes(record).Byte(0, 1);
}

void CDevEmuNetworkSeeds::Rtsp(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // The standard RTSP port.
    r.Int(72, 554);
}

// On, with three banned addresses and no trusted ones.
void CDevEmuNetworkSeeds::IpFilter(const SDevEmuSeedContext&, int, QByteArray& record) {
    using namespace NetworkSeeds;
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // Addresses take 4 bytes each, here at 4, 8 and 12.
    int slot = 4;
    for (const char* address : kBannedAddresses) {
        r.Address(slot, QString::fromLatin1(address));
        slot += 4;
    }
}

void CDevEmuNetworkSeeds::DdnsProviders(const SDevEmuSeedContext&, int, QByteArray& record) {
    using namespace NetworkSeeds;
    CDevEmuRecordBytes r(record);
    // The count comes first, then names in slots of 64 bytes at 4 and 68.
    r.Int(0, static_cast<int>(sizeof kDdnsProviders / sizeof kDdnsProviders[0]));
    int name = 4;
    for (const char* provider : kDdnsProviders) {
        r.Text(name, 64, QString::fromLatin1(provider));
        name += 64;
    }
}

// The first provider on under the device's serial, the second filled in but off.
void CDevEmuNetworkSeeds::Ddns(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace NetworkSeeds;
    // Lower case suits a host name: serial "AB12" gives "ab12.dyndns.example" and
    // "ab12.noip.example". Without a serial the host is "device".
    const QString host = context.device.serial.isEmpty() ? QStringLiteral("device") : context.device.serial.toLower();
    CDevEmuRecordBytes r(record);
    // An entry's position picks its provider, so this loop and kDdnsProviders must keep the same
    // order. The bound of 2 is fixed and does not follow the table.
    for (int entry = 0; entry < 2; ++entry) {
        const int e = entry * kDdnsEntrySize;
        r.Byte(e, entry == 0 ? 1 : 0);
        r.Text(e + 66, 64, QStringLiteral("%1.%2.example").arg(host, QString::fromLatin1(kDdnsProviders[entry]).toLower()));
        r.Text(e + 204, 64, QStringLiteral("site"));
        r.Text(e + 268, 64, QStringLiteral("ddns"));
    }
}

void CDevEmuNetworkSeeds::Email(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(4, 64, QStringLiteral("127.0.0.61"));
    // The standard SMTP port.
    r.Int(72, 25);
    r.Text(76, 64, QStringLiteral("alarms"));
    r.Text(140, 64, QStringLiteral("mail"));
    r.Byte(208, 0);
    r.Text(209, 64, QStringLiteral("device@shop.example"));
    r.Text(273, 32, QStringLiteral("guard@shop.example"));
    // Carries the device's name, so mails from several devices can be told apart.
    r.Text(593, 64, QStringLiteral("Alarm from %1").arg(context.device.name));
}

// UTC+08:00, the time-zone list's position 13, once an hour.
void CDevEmuNetworkSeeds::Ntp(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(4, 68, QStringLiteral("127.0.0.64"));
    // The standard NTP port.
    r.Int(72, 123);
    // Counted in minutes, hence 60 for once an hour.
    r.Int(208, 60);
    r.Int(212, 13);
}

void CDevEmuNetworkSeeds::Arsp(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(1, 64, QStringLiteral("NanRui"));
    r.Int(68, 10);
    r.Text(136, 64, QStringLiteral("127.0.0.66"));
    r.Int(204, 15000);
    r.Text(208, 64, QStringLiteral("arsp"));
    r.Text(272, 64, QStringLiteral("arsp"));
    // Entry 0 is complete by now; entries 1 to 4 get only their marker.
    NetworkSeeds::NameEmptyEntries(r, 344, QStringLiteral("None"));
}

// WCDMA dial-up.
void CDevEmuNetworkSeeds::Wireless3G(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Int(4, 2);
    r.Text(8, 64, QStringLiteral("internet"));
    r.Text(72, 64, QStringLiteral("*99#"));
    r.Text(136, 64, QStringLiteral("mobile"));
    r.Text(200, 64, QStringLiteral("mobile"));
    r.Address(264, QStringLiteral("127.0.0.71"));
}

void CDevEmuNetworkSeeds::Mobile(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // Only the switch and this port are set.
    r.Int(72, 34599);
}

void CDevEmuNetworkSeeds::Ftp(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(4, 64, QStringLiteral("127.0.0.62"));
    // The standard FTP control port.
    r.Int(72, 21);
    r.Text(76, 64, QStringLiteral("upload"));
    r.Text(140, 64, QStringLiteral("upload"));
    r.Byte(204, 0);
    r.Text(208, 260, QStringLiteral("/records"));
    r.Int(468, 128);
}

void CDevEmuNetworkSeeds::AlarmCentre(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // The same field in entries 1 to 4 receives the marker below, so an entry reading "NONE" there
    // has no protocol.
    r.Text(1, 64, QStringLiteral("HTTP"));
    r.Text(68, 64, QStringLiteral("127.0.0.65"));
    r.Int(136, 8090);
    r.Byte(272, 1);
    r.Byte(273, 0);
    // This list spells its marker in capitals, unlike the one in Arsp, which is why the helper
    // takes it as an argument.
    NetworkSeeds::NameEmptyEntries(r, 276, QStringLiteral("NONE"));
}

// Registered under the device's own serial.
void CDevEmuNetworkSeeds::Das(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(1, 64, QStringLiteral("127.0.0.63"));
    r.Int(68, 9500);
    r.Text(72, 64, QStringLiteral("das"));
    r.Text(136, 64, QStringLiteral("das"));
    // An empty serial is written as it is; there is no substitute name as in Ddns.
    r.Text(200, 64, context.device.serial);
}

void CDevEmuNetworkSeeds::LocalSdk(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Int(4, 0);                            // the provider found by itself
    r.Text(8, 32, QStringLiteral("SDK"));
    // The width is one byte more than the form's 16 characters.
    r.Text(40, 17, context.device.serial);  // the form takes 16 characters
    r.Text(72, 32, QStringLiteral("sdk"));
    r.Text(104, 32, QStringLiteral("sdk"));
    r.Address(136, QStringLiteral("127.0.0.70"));
    r.Int(140, 9600);
}

void CDevEmuNetworkSeeds::Morlith(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // Two pairs of server and port follow: text at 1 with port at 68, and text at 72 with port at
    // 136.
    r.Text(1, 65, QStringLiteral("127.0.0.68"));  // the form takes 64 characters
    r.Int(68, 7000);
    r.Text(72, 64, QStringLiteral("127.0.0.69"));
    r.Int(136, 7001);
}

void CDevEmuNetworkSeeds::DomainServer(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Text(8, 64, QStringLiteral("127.0.0.67"));
    r.Int(72, 8000);
    r.Text(76, 64, QStringLiteral("domain"));
    r.Text(140, 64, QStringLiteral("domain"));
}

// A keyboard on TCP speaking the first of three protocols, at address 1.
void CDevEmuNetworkSeeds::Keyboard(const SDevEmuSeedContext&, int, QByteArray& record) {
    using namespace NetworkSeeds;
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    // The choice is stored as text, not as a position, so it has to match a name in the list
    // written further down.
    r.Text(1, 7, QString::fromLatin1(kTransferProtocols[0]));
    r.Int(8, 34568);
    r.Text(12, 32, QString::fromLatin1(kKeyboardProtocols[0]));
    r.Int(44, 1);
    // Names start right after their count. The first list has room for 32 names of 32 bytes, 52 +
    // 1024 = 1076, which is where the second count lies.
    r.Int(48, static_cast<int>(sizeof kTransferProtocols / sizeof kTransferProtocols[0]));
    int name = 52;
    for (const char* protocol : kTransferProtocols) {
        r.Text(name, 32, QString::fromLatin1(protocol));
        name += 32;
    }
    r.Int(1076, static_cast<int>(sizeof kKeyboardProtocols / sizeof kKeyboardProtocols[0]));
    name = 1080;
    for (const char* protocol : kKeyboardProtocols) {
        r.Text(name, 32, QString::fromLatin1(protocol));
        name += 32;
    }
}

// Pushing through a PMS server, with three phones registered.
void CDevEmuNetworkSeeds::Pms(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);                           // the device lists its phones
    r.Byte(4, 1);
    r.Text(5, 67, QStringLiteral("127.0.0.60"));
    r.Int(72, 6000);
    // The hardware address makes the name differ from device to device.
    r.Text(76, 152, QStringLiteral("PMS-") + context.device.mac);
    // Just the number of phones; the phones themselves are not written here.
    r.Int(228, 3);
}
