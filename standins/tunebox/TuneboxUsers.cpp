/*
 * Edits users, groups and passwords inside one flat byte record, addressed by fixed offsets.
 * Public calls first cut the caller's texts to their width in a copy, then Add, Replace or Remove
 * reads the record, checks the change, edits the bytes and writes the whole record back. One set
 * of helpers serves both lists, with an SList saying where the entries lie and which error codes
 * apply. A check that fails returns before the write, so the device then keeps its old record.
 */
#include "TuneboxUsers.h"

#include "TuneboxBlocks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kTextWidth = 32;
constexpr size_t kRightCount = 128;
constexpr size_t kRightNames = 4;            // in the user record and in a user
constexpr size_t kGroupCount = 4100;
// The lists lie end to end: the right names fill 4 to 4100, and 50 groups of 4164 bytes starting
// here end at 212304, where the user count stands.
constexpr size_t kGroups = 4104;
constexpr size_t kMaxGroups = 50;
constexpr size_t kUserCount = 212304;
constexpr size_t kUsers = 212308;
constexpr size_t kMaxUsers = 60;
constexpr size_t kGroupMemo = 4;
constexpr size_t kGroupName = 36;
// The rights close the group entry: 68 + 128 * 32 = 4164 bytes. In a user they come first, from 4
// to 4100, and the other texts follow.
constexpr size_t kGroupRights = 68;
constexpr size_t kUserGroupName = 4100;
constexpr size_t kUserMemo = 4132;
constexpr size_t kUserName = 4164;
constexpr size_t kUserPassword = 4196;
constexpr size_t kUserReserved = 4228;      // the device's own account, which keeps its name

// A field filled to its last byte needs no NUL: the search stops after 32 bytes and the text is
// then all 32 characters.
std::string Text(const uint8_t* field) {
    const void* end = std::memchr(field, 0, kTextWidth);
    const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - field) : kTextWidth;
    return std::string(reinterpret_cast<const char*>(field), length);
}

std::string BoundedText(const char* text) {
    if (!text) return std::string();
    const void* end = std::memchr(text, 0, kTextWidth);
    return std::string(text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : kTextWidth);
}

// Overwrites the 32nd byte, so at most 31 characters of a text remain.
void Terminate(uint8_t* field) { field[kTextWidth - 1] = 0; }

// Gives the number as the device stored it, which may be negative or above the capacity; loops and
// edits take Valid instead.
int32_t Count(const std::vector<uint8_t>& manage, size_t offset) {
    int32_t count = 0;
    std::memcpy(&count, manage.data() + offset, sizeof count);
    return count;
}

void SetCount(std::vector<uint8_t>& manage, size_t offset, int32_t count) {
    std::memcpy(manage.data() + offset, &count, sizeof count);
}

// One list of the user record: users or groups, with the library's answers
// for a name that is already there and one that is missing.
struct SList {
    // countAt and entriesAt are offsets in the whole record, while nameAt counts from the start of
    // an entry.
    size_t countAt, entriesAt, entrySize, nameAt, capacity;
    int32_t exists, missing;
};
constexpr SList kUserList{kUserCount, kUsers, TUNEBOX_USER_INFO_SIZE, kUserName, kMaxUsers,
                          TUNEBOX_ERR_USER_EXISTS, TUNEBOX_ERR_NO_SUCH_USER};
constexpr SList kGroupList{kGroupCount, kGroups, TUNEBOX_GROUP_INFO_SIZE, kGroupName, kMaxGroups,
                           TUNEBOX_ERR_GROUP_EXISTS, TUNEBOX_ERR_NO_SUCH_GROUP};

// Limits the stored count to the slots that exist, so that loops stay inside the list: a count of
// 70 users is taken as 60, and -1 as none.
size_t Valid(const std::vector<uint8_t>& manage, const SList& list) {
    const int32_t count = Count(manage, list.countAt);
    return count < 0 ? 0 : std::min(static_cast<size_t>(count), list.capacity);
}

// Does no range check; the index must be below the list's capacity.
uint8_t* Entry(std::vector<uint8_t>& manage, const SList& list, size_t index) {
    return manage.data() + list.entriesAt + index * list.entrySize;
}

// The entry's index, or -1.
int Find(std::vector<uint8_t>& manage, const SList& list, const std::string& name) {
    // The first match wins if the record holds a name twice.
    for (size_t i = 0; i < Valid(manage, list); ++i) {
        if (Text(Entry(manage, list, i) + list.nameAt) == name) return static_cast<int>(i);
    }
    return -1;
}

bool Reserved(const uint8_t* user) { return user[kUserReserved] != 0; }

// The device keeps its reserved account and every group that users belong to.
int32_t RemovalRefused(std::vector<uint8_t>& manage, const SList& list, size_t index) {
    const uint8_t* entry = Entry(manage, list, index);
    // The list is recognised by its address, so callers must pass kUserList or kGroupList itself;
    // a copy of the user list would be handled as groups.
    if (&list == &kUserList) return Reserved(entry) ? TUNEBOX_ERR_RESERVED_USER : TUNEBOX_OK;
    const std::string group = Text(entry + kGroupName);
    for (size_t i = 0; i < Valid(manage, kUserList); ++i) {
        if (Text(Entry(manage, kUserList, i) + kUserGroupName) == group) return TUNEBOX_ERR_GROUP_IN_USE;
    }
    return TUNEBOX_OK;
}

// On TUNEBOX_OK the buffer holds exactly TUNEBOX_USER_MANAGE_SIZE bytes, which the fixed offsets
// rely on.
int32_t ReadManage(uint32_t deviceId, std::vector<uint8_t>& manage) {
    return CTuneboxBlocks::Read(deviceId, TuneboxUserManage, -1, manage, TUNEBOX_USER_MANAGE_SIZE);
}

int32_t WriteManage(uint32_t deviceId, const std::vector<uint8_t>& manage) {
    return CTuneboxBlocks::Write(deviceId, TuneboxUserManage, -1, manage.data(), TUNEBOX_USER_MANAGE_SIZE);
}

// Appends an entry under a name that must be neither empty nor taken. The record is read first, so
// a device failure is reported ahead of a bad name.
int32_t Add(uint32_t deviceId, const SList& list, const uint8_t* entry) {
    std::vector<uint8_t> manage;
    const int32_t read = ReadManage(deviceId, manage);
    if (read != TUNEBOX_OK) return read;
    const std::string name = Text(entry + list.nameAt);
    if (name.empty()) return TUNEBOX_ERR_BAD_ARGUMENT;
    if (Find(manage, list, name) >= 0) return list.exists;
    const size_t count = Valid(manage, list);
    if (count >= list.capacity) return TUNEBOX_ERR_FULL;
    // The new entry goes right behind the last valid one: with 3 entries it takes index 3 and the
    // count becomes 4.
    std::memcpy(Entry(manage, list, count), entry, list.entrySize);
    SetCount(manage, list.countAt, static_cast<int32_t>(count + 1));
    return WriteManage(deviceId, manage);
}

// Overwrites the entry called oldName with the new one in the same slot, so the order and the
// count stay as they were.
int32_t Replace(uint32_t deviceId, const SList& list, const uint8_t* oldName, const uint8_t* entry) {
    std::vector<uint8_t> manage;
    const int32_t read = ReadManage(deviceId, manage);
    if (read != TUNEBOX_OK) return read;
    const int index = Find(manage, list, Text(oldName));
    if (index < 0) return list.missing;
    const int other = Find(manage, list, Text(entry + list.nameAt));
    // Finding the entry itself is fine, as it means that the name stays the same; only another
    // entry with the new name is a clash.
    if (other >= 0 && other != index) return list.exists;
    // For the reserved account only a change of name is refused; a change that repeats its name
    // goes through.
    if (&list == &kUserList && Reserved(Entry(manage, list, static_cast<size_t>(index))) &&
        Text(entry + list.nameAt) != Text(oldName))
        return TUNEBOX_ERR_RESERVED_USER;
    std::memcpy(Entry(manage, list, static_cast<size_t>(index)), entry, list.entrySize);
    if (&list == &kGroupList) {
        // The group's users follow its new name.
        for (size_t i = 0; i < Valid(manage, kUserList); ++i) {
            uint8_t* user = Entry(manage, kUserList, i);
            // The group's own entry already holds the new name here, so the users are matched
            // against oldName.
            if (Text(user + kUserGroupName) == Text(oldName))
                std::memcpy(user + kUserGroupName, entry + kGroupName, kTextWidth);
        }
    }
    return WriteManage(deviceId, manage);
}

// Takes an entry out and closes the gap, so that valid entries stay packed at the front, as Valid
// and Add expect.
int32_t Remove(uint32_t deviceId, const SList& list, const std::string& name) {
    std::vector<uint8_t> manage;
    const int32_t read = ReadManage(deviceId, manage);
    if (read != TUNEBOX_OK) return read;
    const int index = Find(manage, list, name);
    if (index < 0) return list.missing;
    const int32_t refusal = RemovalRefused(manage, list, static_cast<size_t>(index));
    if (refusal != TUNEBOX_OK) return refusal;
    const size_t count = Valid(manage, list);
    uint8_t* gap = Entry(manage, list, static_cast<size_t>(index));
    // The ranges overlap, hence memmove. With 5 entries and index 1, 5 - 1 - 1 = 3 entries move
    // down; for the last entry nothing moves.
    std::memmove(gap, gap + list.entrySize, (count - 1 - static_cast<size_t>(index)) * list.entrySize);
    // The last slot still holds its old bytes after the move; clearing it keeps a removed entry or
    // a duplicate out of the record written back.
    std::memset(Entry(manage, list, count - 1), 0, list.entrySize);
    SetCount(manage, list.countAt, static_cast<int32_t>(count - 1));
    return WriteManage(deviceId, manage);
}

// A copy of the record with every text cut at its width.
template <typename Record>
Record Terminated(const Record& record, const std::vector<size_t>& texts) {
    Record copy = record;
    for (size_t offset : texts) Terminate(copy.Bytes + offset);
    return copy;
}

// Lists where a user's texts start, shifted by base: 0 for a lone user, 32 behind the old name of
// a change, or the user's place in the whole record.
std::vector<size_t> UserTexts(size_t base) {
    std::vector<size_t> texts;
    for (size_t i = 0; i < kRightCount; ++i) texts.push_back(base + kRightNames + i * kTextWidth);
    for (size_t field : {kUserGroupName, kUserMemo, kUserName, kUserPassword}) texts.push_back(base + field);
    return texts;
}

std::vector<size_t> GroupTexts(size_t base) {
    std::vector<size_t> texts;
    for (size_t i = 0; i < kRightCount; ++i) texts.push_back(base + kGroupRights + i * kTextWidth);
    texts.push_back(base + kGroupMemo);
    texts.push_back(base + kGroupName);
    return texts;
}

}  // namespace

int32_t CTuneboxUsers::AddUser(uint32_t deviceId, const TuneboxUserInfo& user) {
    const TuneboxUserInfo copy = Terminated(user, UserTexts(0));
    return Add(deviceId, kUserList, copy.Bytes);
}

int32_t CTuneboxUsers::AddGroup(uint32_t deviceId, const TuneboxGroupInfo& group) {
    const TuneboxGroupInfo copy = Terminated(group, GroupTexts(0));
    return Add(deviceId, kGroupList, copy.Bytes);
}

int32_t CTuneboxUsers::ModifyUser(uint32_t deviceId, const TuneboxModifyUser& change) {
    std::vector<size_t> texts = UserTexts(kTextWidth);
    // The old name fills the first 32 bytes of the change and needs cutting too.
    texts.push_back(0);
    const TuneboxModifyUser copy = Terminated(change, texts);
    return Replace(deviceId, kUserList, copy.Bytes, copy.Bytes + kTextWidth);
}

int32_t CTuneboxUsers::ModifyGroup(uint32_t deviceId, const TuneboxModifyGroup& change) {
    std::vector<size_t> texts = GroupTexts(kTextWidth);
    texts.push_back(0);
    const TuneboxModifyGroup copy = Terminated(change, texts);
    return Replace(deviceId, kGroupList, copy.Bytes, copy.Bytes + kTextWidth);
}

int32_t CTuneboxUsers::ModifyPassword(uint32_t deviceId, const TuneboxModifyPassword& change) {
    // The change holds three texts of 32 bytes: the user's name at 0, the old password at 32 and
    // the new one at 64.
    const TuneboxModifyPassword copy = Terminated(change, {0, kTextWidth, 2 * kTextWidth});
    std::vector<uint8_t> manage;
    const int32_t read = ReadManage(deviceId, manage);
    if (read != TUNEBOX_OK) return read;
    const int index = Find(manage, kUserList, Text(copy.Bytes));
    if (index < 0) return TUNEBOX_ERR_NO_SUCH_USER;
    uint8_t* user = Entry(manage, kUserList, static_cast<size_t>(index));
    // The comparison ends at the first NUL, so leftover bytes behind either password do not
    // matter.
    if (Text(user + kUserPassword) != Text(copy.Bytes + kTextWidth)) return TUNEBOX_ERR_WRONG_PASSWORD;
    std::memcpy(user + kUserPassword, copy.Bytes + 2 * kTextWidth, kTextWidth);
    return WriteManage(deviceId, manage);
}

int32_t CTuneboxUsers::DeleteUser(uint32_t deviceId, const char* userName) {
    if (!userName) return TUNEBOX_ERR_BAD_ARGUMENT;
    return Remove(deviceId, kUserList, BoundedText(userName));
}

int32_t CTuneboxUsers::DeleteGroup(uint32_t deviceId, const char* groupName) {
    if (!groupName) return TUNEBOX_ERR_BAD_ARGUMENT;
    return Remove(deviceId, kGroupList, BoundedText(groupName));
}

// Goes through all 50 group and 60 user slots without looking at the counts, so manage must point
// to a whole user record, and texts in unused slots are cut as well.
void CTuneboxUsers::TerminateTexts(uint8_t* manage) {
    for (size_t i = 0; i < kRightCount; ++i) Terminate(manage + kRightNames + i * kTextWidth);
    for (size_t g = 0; g < kMaxGroups; ++g) {
        for (size_t offset : GroupTexts(kGroups + g * TUNEBOX_GROUP_INFO_SIZE)) Terminate(manage + offset);
    }
    for (size_t u = 0; u < kMaxUsers; ++u) {
        for (size_t offset : UserTexts(kUsers + u * TUNEBOX_USER_INFO_SIZE)) Terminate(manage + offset);
    }
}
