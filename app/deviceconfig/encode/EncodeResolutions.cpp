/*
 * Answers questions about a resolution code from one constant table whose row number is the code
 * itself. The lookups check the code with isCode before they index the table, so a value straight
 * from a device record can be passed in. Names are stored untranslated and translated on request.
 */
#include "EncodeResolutions.h"

#include <QCoreApplication>

namespace encode_resolutions {

// The row order is the code, so a row moved or inserted changes the meaning of every code after
// it. In extraMask bit n stands for row n: 27 is 16 + 8 + 2 + 1, codes 0, 1, 3 and 4 (D1, HD1,
// CIF, QCIF), and 2075 adds 2048, code 11 (720P).
struct SResolution {
  const char* name;
  quint32 pixels;
  quint32 extraMask;
};

// The sizes from 6M up go with the extra streams of 1080P; the codes
// without a size allow none.
const SResolution kTable[CEncodeResolutions::kCodes] = {
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "D1"), 405504, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "HD1"), 202752, 26},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "BCIF"), 202752, 28},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "CIF"), 101376, 24},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "QCIF"), 25344, 16},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "VGA"), 307200, 96},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "QVGA"), 76800, 64},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "SVCD"), 230400, 128},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "QQVGA"), 20480, 256},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "ND1"), 46080, 512},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "AHD-L/960H"), 534528, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "AHD-M/720P"), 921600, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "960"), 1228800, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "UXGA"), 1920000, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "AHD-H/1080P"), 2073600, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "WUXGA"), 2304000, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "2.5M"), 2635776, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "3M"), 3145728, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "5M"), 5271552, 27},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "1080N"), 1036800, 3097},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "4M"), 3939840, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "6M"), 6291456, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "8M"), 7990272, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "12M"), 12000000, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "4K"), 8847360, 2075},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "720N"), 460800, 24},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES1"), 0, 0},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES2"), 0, 0},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES3"), 0, 0},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES4"), 0, 0},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES5"), 0, 0},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "RES6"), 0, 0},
};

bool isCode(int code)
{
  return code >= 0 && code < CEncodeResolutions::kCodes;
}

}  // namespace encode_resolutions

const char* CEncodeResolutions::name(int code)
{
  return encode_resolutions::isCode(code) ? encode_resolutions::kTable[code].name : "";
}

// The context has to be the one in the table's QT_TRANSLATE_NOOP marks, otherwise Qt finds no
// translation and returns the source text.
QString CEncodeResolutions::translatedName(int code)
{
  return QCoreApplication::translate("CEncodeMediaConfig", name(code));
}

// Codes 26 to 31 pass the range check and get their 0 from the table itself.
quint32 CEncodeResolutions::pixels(int code)
{
  return encode_resolutions::isCode(code) ? encode_resolutions::kTable[code].pixels : 0;
}

// A mask of 0 allows no extra stream, so an unknown main code leaves nothing to offer.
quint32 CEncodeResolutions::extraMask(int code)
{
  return encode_resolutions::isCode(code) ? encode_resolutions::kTable[code].extraMask : 0;
}
