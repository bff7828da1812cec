// A Korrin function table that records every call and answers as a test
// tells it, so that the maker's connector can be checked without a device.
#pragma once

#include "connectors/KorrinApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

struct RecordedLogin {
  QByteArray address;
  int32_t port = 0;
  QByteArray user;
  QByteArray password;
  int32_t connectKind = -1;
};

class RecordingKorrin {
public:
  static RecordingKorrin& Instance();
  // Forgets calls and answers; the table's answers go back to success.
  void Reset();
  KorrinApi Table() const;

  void Log(const QString& call);
  QStringList Calls() const;
  bool Called(const QString& prefix) const;

  // Answers.
  int32_t loginAnswer = 7;               // Korrin_Login's result
  int32_t loginError = 0;                // its *error
  KorrinDeviceInfo loginInfo{};          // what it reports
  int32_t lastError = 0;                 // Korrin_GetLastError
  int32_t startRealPlayAnswer = 21;
  int32_t getConfigAnswer = 0;
  int32_t getConfigReturned = 0;
  int32_t setConfigAnswer = 0;
  int32_t specialAnswer = 1;
  int32_t setConfigWithoutLoginAnswer = 0;
  int32_t queryLogAnswer = 1;
  int32_t downloadByTimeAnswer = 31;
  QByteArray downloadByTimeName;         // left in the condition
  std::vector<KorrinLanDevice> lanDevices; // both LAN searches answer these
  // Record search: fills the page and the count, answers like Korrin_FindFile.
  std::function<int32_t(const KorrinFindCondition&, KorrinFileRecord*, int32_t capacity, int32_t* found)> findFile;

  // What the connector handed over.
  std::vector<RecordedLogin> logins;
  std::vector<KorrinFindCondition> findConditions;
  QByteArray lastConfigWithoutLogin;
  KorrinDisconnectCallback disconnectCallback = nullptr;
  void* disconnectUser = nullptr;
  KorrinMessageCallback messageCallback = nullptr;
  void* messageUser = nullptr;
  KorrinRealDataCallback dataCallback = nullptr;
  void* dataUser = nullptr;

  mutable std::mutex mutex;              // guards every member while the table runs

private:
  RecordingKorrin() = default;
  QStringList m_calls;
};
