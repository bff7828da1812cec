/*
 * Carries out one disk operation on the held disk record. The request's operation block names an
 * action, a disk slot and a partition, and each is checked against the counts in the held disks.
 * The change is made in a copy that replaces the held record only at the end, so a refused
 * operation leaves no trace.
 */
#include "DevEmuDiskOperation.h"

#include "DevEmuRecordBytes.h"

namespace {
namespace DiskOperation {

// The sizes interlock: a disk slot is 8 + 4 * 152 = 616 bytes, and the operation block follows
// eight slots at 8 + 8 * 616 = 4936.
constexpr int kDiskCount = 4, kDisks = 8, kDiskSize = 616, kMaxDisks = 8;
constexpr int kPartitionCount = 4, kPartitions = 8, kPartitionSize = 152, kMaxPartitions = 4;
constexpr int kType = 0, kTotal = 8, kFree = 12, kStatus = 16, kRecordTimes = 24, kRecordTimesSize = 64;
constexpr int kOperation = 4936, kOperationSize = 32;
constexpr int kReadWrite = 0, kSnapshot = 4;

enum EAction { SetType = 0, Recover = 1, Partition = 2, Format = 3 };

int Disk(int slot) { return kDisks + kDiskSize * slot; }
int PartitionAt(int disk, int index) { return disk + kPartitions + kPartitionSize * index; }

// Clearing first also resets the status and record times; free space starts equal to the total.
void PutPartition(CDevEmuRecordBytes& r, int at, int type, int megabytes) {
    r.Clear(at, kPartitionSize);
    r.Int(at + kType, type);
    r.Int(at + kTotal, megabytes);
    r.Int(at + kFree, megabytes);
}

// The limit is the sum of the disk's present partitions. With 300 and 200 MB held, 400 + 100 fits
// and 401 + 100 is refused. A picture size of 0 gives a single partition.
bool SplitDisk(CDevEmuRecordBytes& r, const QByteArray& disks, int disk, int recordMB, int pictureMB) {
    const int partitions = CDevEmuRecordBytes::IntAt(disks, disk + kPartitionCount);
    int64_t capacity = 0;
    for (int p = 0; p < partitions && p < kMaxPartitions; ++p)
        capacity += CDevEmuRecordBytes::IntAt(disks, PartitionAt(disk, p) + kTotal);
    // Widened to 64 bits so that two large sizes cannot wrap below the capacity.
    if (recordMB <= 0 || pictureMB < 0 || int64_t(recordMB) + pictureMB > capacity) return false;
    for (int p = 0; p < kMaxPartitions; ++p) r.Clear(PartitionAt(disk, p), kPartitionSize);
    PutPartition(r, PartitionAt(disk, 0), kReadWrite, recordMB);
    if (pictureMB > 0) PutPartition(r, PartitionAt(disk, 1), kSnapshot, pictureMB);
    r.Int(disk + kPartitionCount, pictureMB > 0 ? 2 : 1);
    return true;
}

}  // namespace DiskOperation
}  // namespace

bool CDevEmuDiskOperation::Apply(const QByteArray& written, QByteArray& disks) {
    using namespace DiskOperation;
    const auto op = [&written](int field) { return CDevEmuRecordBytes::IntAt(written, kOperation + 4 * field); };
    const int action = op(0), slot = op(1), index = op(2), newType = op(3);
    const int diskCount = CDevEmuRecordBytes::IntAt(disks, kDiskCount);
    if (written.size() < kOperation + kOperationSize || slot < 0 || slot >= diskCount || slot >= kMaxDisks)
        return false;
    const int disk = Disk(slot);
    QByteArray changed = disks;
    CDevEmuRecordBytes r(changed);
    if (action == Partition) {
        if (!SplitDisk(r, disks, disk, op(4), op(5))) return false;
    } else {
        const int partitions = CDevEmuRecordBytes::IntAt(disks, disk + kPartitionCount);
        if (index < 0 || index >= partitions || index >= kMaxPartitions) return false;
        // Slot 1, partition 2 lies at 8 + 616 + 8 + 2 * 152 = 936.
        const int partition = PartitionAt(disk, index);
        switch (action) {
        case SetType:
            if (newType < kReadWrite || newType > kSnapshot) return false;
            r.Int(partition + kType, newType);
            break;
        case Recover: r.Int(partition + kStatus, 0); break;
        case Format:
            // Formatting frees the whole partition but keeps its type and total.
            r.Int(partition + kFree, CDevEmuRecordBytes::IntAt(disks, partition + kTotal));
            r.Int(partition + kStatus, 0);
            r.Clear(partition + kRecordTimes, kRecordTimesSize);
            break;
        default: return false;
        }
    }
    // The held record keeps no operation once it is done.
    r.Clear(kOperation, kOperationSize);
    disks = changed;
    return true;
}
