// Function tables that record every call as text ("Velmora_Play(7,0)") and
// answer with a result set per function (1 unless told otherwise).
#pragma once

#include "media/DahuaPlayApi.h"
#include "media/PlayM4Api.h"
#include "media/VelmoraApi.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class RecordingPlayers {
public:
  static RecordingPlayers& Instance();

  // Puts the recording tables into the core's player library and clears the log.
  void Install();
  void Clear();
  std::vector<std::string> Calls() const;
  void SetResult(const std::string& function, double result);

  void Log(std::string call);
  double Result(const std::string& function) const;

  // Values the recording picture-size and played-time calls hand out.
  int32_t pictureWidth = 704;
  int32_t pictureHeight = 576;

  VelmoraApi velmora;
  PlayM4Api playM4;
  DahuaPlayApi dahua;

private:
  RecordingPlayers();
  mutable std::mutex m_mutex;              // guards the log and the results
  std::vector<std::string> m_calls;        // in call order
  std::map<std::string, double> m_results; // by exported name
};
