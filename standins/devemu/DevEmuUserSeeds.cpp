/*
 * Fills a fixed-layout record with the list of rights, two groups and up to 60 users of the
 * device's description.
 */
#include "DevEmuUserSeeds.h"

#include "DevEmuRecordBytes.h"

#include <algorithm>

namespace {
namespace UserSeeds {

constexpr const char* kRights[] = {"Account", "AlarmConfig", "EncodeConfig", "GeneralConfig", "Monitor_01",
                                   "NetConfig", "PTZControl", "QueryLog", "Record", "Replay_01",
                                   "ShutDown", "StorageManager", "SysInfo", "SysUpgrade", "Talk_01"};
constexpr int kRightCount = sizeof kRights / sizeof kRights[0];
// An ordinary user gets the first five entries of kRights, so the order of that table decides what
// they are.
constexpr int kUserRights = 5;
// A group is a count, two texts of 32 bytes and 4096 bytes of rights: 4 + 64 + 4096 = 4164. The
// user count at 212304 lies 50 group slots after kGroups, and the users start right behind it.
constexpr int kGroups = 4104, kGroupSize = 4164, kUsers = 212308, kUserSize = 4232, kMaxUsers = 60;

void PutRights(CDevEmuRecordBytes& r, int offset, int count) {
    r.Int(offset, count);
    for (int i = 0; i < count; ++i) r.Text(offset + 4 + 32 * i, 32, QString::fromLatin1(kRights[i]));
}

void PutGroup(CDevEmuRecordBytes& r, int index, const QString& name, const QString& memo, int rights) {
    const int g = kGroups + kGroupSize * index;
    r.Int(g, rights);
    r.Text(g + 4, 32, memo);
    r.Text(g + 36, 32, name);
    for (int i = 0; i < rights; ++i) r.Text(g + 68 + 32 * i, 32, QString::fromLatin1(kRights[i]));
}

}  // namespace UserSeeds
}  // namespace

void CDevEmuUserSeeds::Users(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace UserSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    PutRights(r, 0, kRightCount);
    r.Int(4100, 2);
    PutGroup(r, 0, QStringLiteral("admin"), QStringLiteral("administrator group"), kRightCount);
    PutGroup(r, 1, QStringLiteral("user"), QStringLiteral("user group"), kUserRights);
    // Users beyond the 60th are left out, and the stored count is cut to match.
    const int users = std::min(static_cast<int>(d.users.size()), kMaxUsers);
    r.Int(212304, users);
    for (int i = 0; i < users; ++i) {
        const SDevEmuUser& user = d.users[static_cast<size_t>(i)];
        const int u = kUsers + kUserSize * i;
        // Position alone makes the administrator: the first user gets all the rights, whatever its
        // name.
        const bool admin = i == 0;
        PutRights(r, u, admin ? kRightCount : kUserRights);
        r.Text(u + 4100, 32, admin ? QStringLiteral("admin") : QStringLiteral("user"));
        r.Text(u + 4132, 32, admin ? QStringLiteral("administrator") : QString());
        r.Text(u + 4164, 32, user.name);
        r.Text(u + 4196, 32, user.password);
        r.Byte(u + 4228, admin ? 1 : 0);
        r.Byte(u + 4229, 1);
    }
}
