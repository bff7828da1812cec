/*
 * Holds PTZ presets, tours and tour states in memory, each in a map under the caller's byte-array
 * key and each behind its own mutex. No method holds two of these locks at once, so there is no
 * lock order to keep, but a change of both presets and tours is not one step for other threads.
 * Presets are unique by number within a key, while a tour is an ordered list of points that may
 * name a preset repeatedly. Lookups hand out copies, so results stay valid after the lock is gone.
 */
#include "store/PtzCache.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

bool visits(const PtzPresetRecord& point, uint8_t preset)
{
  return point.PresetNumber() == preset;
}

// Reads one int32 at offset from a little block; false when it runs past the end.
bool readInt32(const QByteArray& block, int& offset, int32_t& value)
{
  // Compares the bytes left instead of adding to offset, which could overflow. In a 10-byte block
  // at offset 8 only 2 bytes are left, so the read fails and offset stays.
  if (offset < 0 || block.size() - offset < static_cast<int>(sizeof(value)))
    return false;
  // Copied bytewise because offset need not be aligned for an int32_t.
  std::memcpy(&value, block.constData() + offset, sizeof(value));
  offset += static_cast<int>(sizeof(value));
  return true;
}

}  // namespace

CPtzCache* CPtzCache::s_instance = nullptr;

CPtzCache* CPtzCache::GetInstance()
{
  if (!s_instance)
    s_instance = new CPtzCache;
  return s_instance;
}

// Pointers from GetInstance are invalid after this; the next GetInstance creates a new, empty
// cache.
void CPtzCache::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

bool CPtzCache::FindPreset(const QByteArray& key, int32_t number, PtzPresetRecord& out)
{
  QMutexLocker lock(&m_presetMutex);
  auto it = m_presets.constFind(key);
  if (it == m_presets.constEnd())
    return false;
  for (const PtzPresetRecord& record : *it)
    if (static_cast<int32_t>(record.PresetNumber()) == number) {
      out = record;
      return true;
    }
  return false;
}

// The caller must hold m_presetMutex. A known number is overwritten in place and keeps its
// position; a new one goes to the end.
void CPtzCache::AddPresetLocked(QList<PtzPresetRecord>& list, const PtzPresetRecord& record)
{
  for (PtzPresetRecord& stored : list)
    if (stored.PresetNumber() == record.PresetNumber()) {
      stored = record;
      return;
    }
  list.append(record);
}

void CPtzCache::AddPreset(const QByteArray& key, const PtzPresetRecord& record)
{
  QMutexLocker lock(&m_presetMutex);
  AddPresetLocked(m_presets[key], record);
}

void CPtzCache::RemovePreset(const QByteArray& key, const PtzPresetRecord& record)
{
  QMutexLocker lock(&m_presetMutex);
  auto it = m_presets.find(key);
  if (it == m_presets.end())
    return;
  auto found = std::find_if(it->begin(), it->end(),
                            [&](const PtzPresetRecord& stored) { return visits(stored, record.PresetNumber()); });
  // The key keeps its list even when the last preset goes, so HasPresets stays true. Tours are not
  // touched; RemovePresetFromTours does that.
  if (found != it->end())
    it->erase(found);
}

void CPtzCache::RemovePresetFromTours(const QByteArray& key, const PtzPresetRecord& record)
{
  QMutexLocker lock(&m_tourMutex);
  auto it = m_tours.find(key);
  if (it == m_tours.end())
    return;
  // Drops every visit to the preset, not just the first; a tour left without points still exists.
  for (Tour& tour : *it)
    tour.removeIf([&](const PtzPresetRecord& point) { return visits(point, record.PresetNumber()); });
}

bool CPtzCache::GetPresets(const QByteArray& key, PtzPresetBlock& out)
{
  QMutexLocker lock(&m_presetMutex);
  auto it = m_presets.constFind(key);
  if (it == m_presets.constEnd())
    return false;
  // Presets beyond the block's capacity are left out, and Records past Count are not written.
  const int count = std::min<int>(it->size(), PtzPresetBlock::kMaxRecords);
  out.Count = count;
  std::copy_n(it->constBegin(), count, out.Records);
  return true;
}

void CPtzCache::SetPresets(const QByteArray& key, const PtzPresetBlock& block)
{
  // Count comes from the caller: a negative one becomes 0 and one too large is cut to the array's
  // size, so the loop stays within Records.
  const int count = std::clamp<int32_t>(block.Count, 0, PtzPresetBlock::kMaxRecords);
  QMutexLocker lock(&m_presetMutex);
  // Creates the list even for a block of no records, after which HasPresets is true. Presets
  // already held and not in the block stay.
  QList<PtzPresetRecord>& list = m_presets[key];
  for (int i = 0; i < count; ++i)
    AddPresetLocked(list, block.Records[i]);
}

void CPtzCache::UpdatePresetBytes(const QByteArray& key, const PtzPresetRecord& record)
{
  QMutexLocker lock(&m_presetMutex);
  auto it = m_presets.find(key);
  if (it == m_presets.end())
    return;
  for (PtzPresetRecord& stored : *it)
    if (visits(stored, record.PresetNumber())) {
      // Only these two bytes are taken over; the rest of the stored record stays, and an unknown
      // preset is not added.
      stored.Bytes[2] = record.Bytes[2];
      stored.Bytes[3] = record.Bytes[3];
      return;
    }
}

bool CPtzCache::HasPresets(const QByteArray& key)
{
  QMutexLocker lock(&m_presetMutex);
  return m_presets.contains(key);
}

void CPtzCache::FreePresets()
{
  QMutexLocker lock(&m_presetMutex);
  m_presets.clear();
}

void CPtzCache::AddTourPoint(const QByteArray& key, const PtzTourPointRequest& request)
{
  QMutexLocker lock(&m_tourMutex);
  m_tours[key][request.TourNumber].append(request.Point);
}

void CPtzCache::RemoveTourPoint(const QByteArray& key, const PtzTourPointRequest& request, int32_t position)
{
  QMutexLocker lock(&m_tourMutex);
  auto tours = m_tours.find(key);
  if (tours == m_tours.end())
    return;
  auto tour = tours->find(request.TourNumber);
  if (tour == tours->end())
    return;
  // A position of -1 means the first point with the request's preset. For presets 5, 7, 5 and a
  // request for 5, -1 leaves 7, 5, while position 2 leaves 5, 7. Any other position outside the
  // tour does nothing.
  if (position == -1) {
    auto found = std::find_if(tour->begin(), tour->end(), [&](const PtzPresetRecord& point) {
      return visits(point, request.Point.PresetNumber());
    });
    if (found != tour->end())
      tour->erase(found);
    return;
  }
  if (position >= 0 && position < tour->size())
    tour->removeAt(position);
}

void CPtzCache::ClearTour(const QByteArray& key, int32_t tour)
{
  QMutexLocker lock(&m_tourMutex);
  auto tours = m_tours.find(key);
  // Removes the tour itself, so GetTourPresets then gives false; a tour emptied point by point
  // gives true with no presets.
  if (tours != m_tours.end())
    tours->remove(tour);
}

void CPtzCache::ClearTours(const QByteArray& key)
{
  QMutexLocker lock(&m_tourMutex);
  auto tours = m_tours.find(key);
  // Empties the tours but keeps the key, so HasTours stays true.
  if (tours != m_tours.end())
    tours->clear();
}

bool CPtzCache::GetTourPresets(const QByteArray& key, int32_t tour, QByteArray& presets)
{
  QMutexLocker lock(&m_tourMutex);
  auto tours = m_tours.constFind(key);
  if (tours == m_tours.constEnd())
    return false;
  auto points = tours->constFind(tour);
  if (points == tours->constEnd())
    return false;
  // Cleared only once the tour is found; on false the caller's bytes are unchanged. Each point
  // then adds one byte, in tour order.
  presets.clear();
  for (const PtzPresetRecord& point : *points)
    presets.append(static_cast<char>(point.PresetNumber()));
  return true;
}

// Replaces the key's tours from a block: an int32 tour count, then per tour an int32 number, an
// int32 point count and one preset byte per point. One tour of three points takes 4 + 8 + 3 = 15
// bytes. A block that ends early stops the reading, and the tours read until then stay.
void CPtzCache::SetTours(const QByteArray& key, const QByteArray& block)
{
  ClearTours(key);
  int offset = 0;
  int32_t tourCount = 0;
  if (!readInt32(block, offset, tourCount))
    return;
  for (int32_t t = 0; t < tourCount; ++t) {
    int32_t number = 0;
    int32_t pointCount = 0;
    // Checks the point count against the bytes left before any point is read, so the index below
    // stays inside the block.
    if (!readInt32(block, offset, number) || !readInt32(block, offset, pointCount) || pointCount < 0 ||
        block.size() - offset < pointCount)
      return;
    PtzTourPointRequest request{};
    request.TourNumber = static_cast<uint8_t>(number);
    for (int32_t p = 0; p < pointCount; ++p) {
      // Only this byte differs from point to point; the others keep what request{} gave them.
      request.Point.Bytes[1] = static_cast<uint8_t>(block[offset + p]);
      AddTourPoint(key, request);
    }
    offset += pointCount;
  }
}

bool CPtzCache::HasTours(const QByteArray& key)
{
  QMutexLocker lock(&m_tourMutex);
  return m_tours.contains(key);
}

void CPtzCache::FreeTours()
{
  QMutexLocker lock(&m_tourMutex);
  m_tours.clear();
}

void CPtzCache::ForgetAll()
{
  FreePresets();
  FreeTours();
  // Taken only after the two calls above have released their own locks.
  QMutexLocker lock(&m_tourStateMutex);
  m_tourStates.clear();
}

// Gives 0 when found and -1 when not, unlike the bool lookups above; out is left alone on -1.
int32_t CPtzCache::GetTourState(const QByteArray& key, PtzTourState& out)
{
  QMutexLocker lock(&m_tourStateMutex);
  auto it = m_tourStates.constFind(key);
  if (it == m_tourStates.constEnd())
    return -1;
  out = *it;
  return 0;
}

int32_t CPtzCache::SetTourState(const QByteArray& key, const PtzTourState& state)
{
  QMutexLocker lock(&m_tourStateMutex);
  // Replaces an earlier state of the same key.
  m_tourStates.insert(key, state);
  return 0;
}
