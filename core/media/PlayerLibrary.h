// The three player libraries as function tables, filled by name from the
// shared libraries beside the core; tests may put tables of their own in.
#pragma once

#include "media/DahuaPlayApi.h"
#include "media/PlayM4Api.h"
#include "media/VelmoraApi.h"

#include <QMutex>

class CPlayerLibrary {
public:
  static CPlayerLibrary* GetInstance();

  // The tables; a function the library lacks stays null and its call fails.
  const VelmoraApi& Velmora();
  const PlayM4Api& PlayM4();
  const DahuaPlayApi& DahuaPlay();

  // Replaces the tables (tests); Load() goes back to the libraries.
  void Use(const VelmoraApi& velmora, const PlayM4Api& playM4, const DahuaPlayApi& dahua);
  void Load();

private:
  CPlayerLibrary() = default;
  void LoadOnce();

  QMutex m_mutex;            // guards the first load; taken alone
  bool m_loaded = false;     // tables filled (from the libraries or by Use)
  VelmoraApi m_velmora;      // the maker's player
  PlayM4Api m_playM4;        // Hikvision's player
  DahuaPlayApi m_dahua;      // Dahua's play library
};
