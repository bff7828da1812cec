// The resolution codes of the stream encoding page: each code's name, its
// pixel count (what all capacity arithmetic counts) and the extra-stream
// codes the page allows with it as the main stream's resolution.
#pragma once

#include <QString>
#include <QtGlobal>

class CEncodeResolutions {
public:
  static constexpr int kCodes = 32;

  // The untranslated name; empty outside 0 to 31.
  static const char* name(int code);
  // Translated in the stream encoding page's context.
  static QString translatedName(int code);
  // Width times height; 0 for a code without a size (26 to 31) and for any
  // value outside 0 to 31, so that no device value reaches past the table.
  static quint32 pixels(int code);
  // Bit n: extra-stream code n may go with this main code; 0 outside.
  static quint32 extraMask(int code);
};
