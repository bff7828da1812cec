// A Quillon function table that records what the ONVIF connector hands the
// library and answers as a test tells it, for the cases the real library
// never produces (device kinds it does not fill, a search answer of 0).
#pragma once

#include "connectors/QuillonApi.h"

#include <QStringList>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RecordedQuillonLogin {
  std::string address;
  int32_t port = 0;
  std::string user;
  std::string password;
  int32_t deviceType = -1;
};

struct RecordedPtz {
  int32_t login, channel, command, speed, parameter, stop;
};

struct RecordedDevProc {
  int32_t login, operation, size;
  bool withBuffer;
  QuillonTimeParam clock;
};

class RecordingQuillon {
public:
  static RecordingQuillon& Instance();
  // Forgets calls and answers.
  void Reset();
  QuillonApi Table() const;

  void Log(const QString& call);
  QStringList Calls() const;
  int CallCount(const QString& name) const;

  // Answers.
  int loginAnswer = 3;
  std::vector<uint8_t> deviceInfo;        // copied into QueryDevInfo's buffer
  int32_t entryIndex = 0;                 // configuration 46
  std::vector<uint8_t> channelCounts;     // copied into ability 11's buffer
  int startRealPlayAnswer = 10001;
  // StartRealPlay sends one 1920x1080 I-frame from a thread of its own that
  // has begun before it returns, as the receive thread can.
  bool frameDuringStart = false;
  std::thread earlyFrame;                 // joined by the test
  int stopRealPlayAnswer = 1;
  int ptzAnswer = 1;
  int devProcAnswer = 1;
  std::vector<QuillonSearchRecord> searchAnswers; // filled up to the capacity given
  int32_t searchCount = -1;               // the count reported; -1: the records filled
  int searchAnswer = -1;

  // What the connector handed over.
  std::vector<RecordedQuillonLogin> logins;
  std::vector<RecordedPtz> ptz;
  std::vector<RecordedDevProc> devProcs;
  std::vector<int32_t> searchCapacities;
  QuillonRealDataCallback dataCallback = nullptr;
  intptr_t dataUser = 0;
  QuillonRealPlayParam playParam{};
  QuillonDisconnectCallback disconnectCallback = nullptr;
  intptr_t disconnectUser = 0;

  mutable std::mutex mutex;               // guards every member while the table runs

private:
  RecordingQuillon() = default;
  QStringList m_calls;
};
