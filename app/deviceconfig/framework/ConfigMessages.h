// The texts the configuration framework shows the operator about loads and
// saves: the result toasts of the pages, the hub's overlay refusal and its
// restart question. One place, so that every page words them alike.
#pragma once

#include <QCoreApplication>
#include <QString>

class CConfigMessages {
  Q_DECLARE_TR_FUNCTIONS(CConfigMessages)

public:
  // "<page name> Get Config <result text>" after a failed load.
  static QString loadFailed(int type, int result);
  // "<page name> Save Config <result text>", or the time limit's own text
  // for -40.
  static QString saveResult(int type, int result);
  // The overlay record's refusal (-40 on type 38).
  static QString channelNameTooLong();

  // The restart question after a save that takes effect only after a
  // restart, naming the device it asks about.
  static QString restartTitle();
  static QString restartQuestion(const QString& deviceName);
  static QString yes();
  static QString no();

  static constexpr int kTimeLimitResult = -40;
};
