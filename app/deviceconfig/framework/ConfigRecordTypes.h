// What the configuration framework knows of each configuration type
// (DeviceConfigType, TarskConfigTypes.h): the length an answer must have, the
// names the result toasts give the page, and where the hub routes an answer.
// The one table of these: pages register their record size against it, the
// hub checks answers with it, the toasts take their names from it.
#pragma once

#include "TarskConfigTypes.h"

#include <QCoreApplication>
#include <QString>

class CConfigRecordTypes {
  Q_DECLARE_TR_FUNCTIONS(CConfigRecordTypes)

public:
  // Where the hub sends an answer of the type that it accepts.
  enum class Route {
    Pages,               // updateConfig to the pages
    OwnSignal,           // a signal of its own only (Wi-Fi search, user list, remote channel, device search)
    OwnSignalThenPages,  // its own signal, then updateConfig (configuration export)
    Unchecked,           // updateConfig, whatever its length
    Dropped              // no answer of the type is taken
  };
  static constexpr int kAnyLength = -1;

  struct Row {
    int type;
    int length;            // the one length an answer may have; kAnyLength: any
    const char* loadName;  // the page's name in a failed load's toast; null: none
    const char* saveName;  // in a save result's toast; null: none
    Route route;
  };

  // The type's row; every type from 0 up has one (those above the named
  // types are unchecked), negative types none.
  static const Row* find(int type);
  // The length an answer of the type must have: kAnyLength for any, 0 when
  // none is taken.
  static int answerLength(int type);
  static Route route(int type);
  // Whether an answer of that length is taken for the type.
  static bool acceptsLength(int type, int length);
  // A page's record size: what an answer of its type must be long. Types that
  // take any length take any size up to the page's buffer.
  static bool fitsRecordSize(int type, int size);

  // The page names of the result toasts, translated; empty for a type
  // without one.
  static QString loadName(int type);
  static QString saveName(int type);
};
