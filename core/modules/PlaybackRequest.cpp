/*
 * Looks up the current entry, giving null for an empty list or an index such as -1.
 */
#include "modules/PlaybackRequest.h"

const RecordFileEntry* CPlaybackRequest::CurrentEntry() const
{
  if (CurrentIndex < 0 || CurrentIndex >= Entries.size())
    return nullptr;
  return &Entries.at(CurrentIndex);
}
