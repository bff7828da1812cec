#pragma once

#include <QColor>
#include <QIcon>

// The record type filter of a search: the index of the search panels' Type
// box, handed to the core unchanged. 1 to 4 are also the type of a record.
enum RecordSearchType {
  RecordSearchAll = 0,
  RecordSearchIOAlarm = 1,
  RecordSearchMotionAlarm = 2,
  RecordSearchRegular = 3,
  RecordSearchManual = 4
};

constexpr int kRecordSearchTypeCount = 5;
// The width of the search panels' field labels: room for "Beginn" as well.
constexpr int kSearchLabelWidth = 52;

// The colour that marks records of the type (transparent for "All").
QColor recordSearchTypeColor(int type);
// A 20x20 swatch: the skin's "/buttons/skin.png" filled with the colour.
QIcon recordSearchTypeSwatch(const QColor& color);
