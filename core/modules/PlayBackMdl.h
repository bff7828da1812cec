// Playback worker module: record search, playback and download sessions per device channel.
#pragma once

#include "frame/ProcessBase.h"

class CPlayBackMdl : public CProcessBase {
public:
  explicit CPlayBackMdl(CProcessBase* owner);
};
