/*
 * Holds the colours of the dark and the light skin and hands them out in two ways: as fields that
 * the drawing code reads, and as named text values for the style sheet. It also measures how well
 * text stands out from its background, so that a changed colour which makes text hard to read can
 * be reported. Both skins fill the same fields, and a few choices that depend on isDark are made
 * when the values are listed.
 */
#include "SkinPalette.h"

#include <QStringList>

#include <cmath>

namespace {

// Gives the form #RRGGBB in capitals; alpha is lost, so a translucent colour must go through
// rgba() instead.
QString hex(const QColor& c)
{
  return c.name(QColor::HexRgb).toUpper();
}

QString rgba(const QColor& c, int alpha)
{
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// Undoes the sRGB curve for one channel from 0 to 255, giving linear light from 0 to 1. Very dark
// values use the straight part of the curve, the others the power part.
double channel(double v)
{
  v /= 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Green counts most, as the eye is
// most sensitive to it.
double luminance(const QColor& c)
{
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

}  // namespace

CSkinPalette CSkinPalette::dark()
{
  CSkinPalette p;
  // The dark skin goes by the name "default", not "dark".
  p.name = QStringLiteral("default");
  // More than a label: it decides the accent of pictograms and badges and several values in
  // entries().
  p.isDark = true;
  p.window = QColor(0x12, 0x16, 0x1C);
  p.panel = QColor(0x19, 0x1E, 0x26);
  p.raised = QColor(0x24, 0x2B, 0x36);
  p.input = QColor(0x0F, 0x13, 0x18);
  p.hover = QColor(0x2C, 0x35, 0x42);
  p.press = QColor(0x1C, 0x22, 0x2B);
  p.border = QColor(0x34, 0x3E, 0x4C);
  p.darkBorder = QColor(0x0A, 0x0C, 0x10);
  p.text = QColor(0xE4, 0xE9, 0xF0);
  p.muted = QColor(0x9A, 0xA5, 0xB4);
  p.disabled = QColor(0x5E, 0x68, 0x75);
  p.accent = QColor(0x2A, 0x66, 0xD0);
  // White on this colour has a contrast of about 4.6, just above the limit of 4.5 in
  // contrastFailures(), so there is little room to make it lighter.
  p.accentHover = QColor(0x35, 0x71, 0xDC);
  p.accentPress = QColor(0x22, 0x59, 0xB8);
  p.onAccent = QColor(0xFF, 0xFF, 0xFF);
  p.selection = QColor(0x1F, 0x3E, 0x6E);
  p.live = QColor(0x2F, 0xBF, 0x71);
  p.record = QColor(0xE5, 0x48, 0x4D);
  p.alarm = QColor(0xF2, 0xA5, 0x16);
  p.offline = QColor(0x6E, 0x78, 0x86);
  p.mainTitleBegin = QColor(0x1D, 0x24, 0x2E);
  p.mainTitleEnd = QColor(0x14, 0x18, 0x1F);
  p.videoBack = QColor(0x0B, 0x0E, 0x12);
  p.glyph = QColor(0xC9, 0xD2, 0xDE);
  // The tip card is light in the dark skin too. The alarm animation is painted on this colour, so
  // its frames change with it.
  p.tipCard = QColor(0xE6, 0xEA, 0xF0);
  return p;
}

CSkinPalette CSkinPalette::light()
{
  CSkinPalette p;
  p.name = QStringLiteral("light");
  p.isDark = false;
  p.window = QColor(0xEE, 0xF1, 0xF5);
  p.panel = QColor(0xFF, 0xFF, 0xFF);
  p.raised = QColor(0xF4, 0xF6, 0xF9);
  p.input = QColor(0xFF, 0xFF, 0xFF);
  p.hover = QColor(0xE4, 0xEA, 0xF2);
  p.press = QColor(0xD5, 0xDE, 0xEA);
  p.border = QColor(0xC6, 0xCE, 0xD9);
  p.darkBorder = QColor(0xA9, 0xB3, 0xC1);
  p.text = QColor(0x1B, 0x22, 0x2C);
  p.muted = QColor(0x55, 0x60, 0x6E);
  p.disabled = QColor(0x9A, 0xA3, 0xAF);
  p.accent = QColor(0x1F, 0x5F, 0xC8);
  p.accentHover = QColor(0x2A, 0x6C, 0xD6);
  p.accentPress = QColor(0x18, 0x4E, 0xA8);
  p.onAccent = QColor(0xFF, 0xFF, 0xFF);
  p.selection = QColor(0xD6, 0xE4, 0xFA);
  p.live = QColor(0x1E, 0x9E, 0x5A);
  p.record = QColor(0xD6, 0x33, 0x39);
  p.alarm = QColor(0xD9, 0x8C, 0x00);
  p.offline = QColor(0x8A, 0x94, 0xA1);
  p.mainTitleBegin = QColor(0xFF, 0xFF, 0xFF);
  p.mainTitleEnd = QColor(0xEA, 0xEE, 0xF3);
  // The video field is dark in the light skin too, since white text has to be readable on it.
  p.videoBack = QColor(0x1A, 0x1F, 0x27);
  p.glyph = QColor(0x3A, 0x45, 0x54);
  p.tipCard = QColor(0xFF, 0xFF, 0xFF);
  return p;
}

QList<QPair<QString, QString>> CSkinPalette::entries() const
{
  // These two recording colours have no field in the palette, so a change of skin colours has to
  // be made here as well. The other two kinds of recording reuse the alarm and record colours.
  const QColor manual = isDark ? QColor(0xA4, 0x7C, 0xF0) : QColor(0x7A, 0x4F, 0xD6);
  const QColor regular = isDark ? QColor(0x2E, 0xA8, 0xC9) : QColor(0x1B, 0x8A, 0xAB);
  // Several names share one field, so changing a field such as text or accentHover moves them
  // together. Where a value depends on isDark, one skin uses a colour that the other could not.
  // The focus ring is the one value with alpha: in the dark skin it reads rgba(53,113,220,160).
  return {
    {QStringLiteral("#StaticText"), hex(text)},
    {QStringLiteral("#ButtonText"), hex(text)},
    {QStringLiteral("#TitleBackBegin"), hex(raised)},
    {QStringLiteral("#TitleBackEnd"), hex(panel)},
    {QStringLiteral("#MainTitleBackBegin"), hex(mainTitleBegin)},
    {QStringLiteral("#MainTitleBackEnd"), hex(mainTitleEnd)},
    {QStringLiteral("#LoginBack"), hex(panel)},
    {QStringLiteral("#VideoWidgetSelected"), hex(accentHover)},
    {QStringLiteral("#VideoWidgetUnSelected"), hex(isDark ? darkBorder : QColor(0x2A, 0x31, 0x3C))},
    {QStringLiteral("#Border"), hex(border)},
    {QStringLiteral("#DarkBorder"), hex(darkBorder)},
    {QStringLiteral("#TitleTextColor"), hex(text)},
    {QStringLiteral("#RecordMannal"), hex(manual)},
    {QStringLiteral("#RecordRegular"), hex(regular)},
    {QStringLiteral("#RecordMotion"), hex(alarm)},
    {QStringLiteral("#RecordIOAlarm"), hex(record)},
    {QStringLiteral("#LoginTitleBackBegin"), hex(accentHover)},
    {QStringLiteral("#LoginTitleBackEnd"), hex(accentPress)},
    {QStringLiteral("#LoginTitlePartBack"), hex(accent)},
    // Our own names, used only by style.ss.
    {QStringLiteral("#WindowBack"), hex(window)},
    {QStringLiteral("#PanelBack"), hex(panel)},
    {QStringLiteral("#RaisedBack"), hex(raised)},
    {QStringLiteral("#InputBack"), hex(input)},
    {QStringLiteral("#HoverBack"), hex(hover)},
    {QStringLiteral("#PressBack"), hex(press)},
    {QStringLiteral("#TextColor"), hex(text)},
    {QStringLiteral("#MutedText"), hex(muted)},
    {QStringLiteral("#DisabledText"), hex(disabled)},
    {QStringLiteral("#AccentColor"), hex(accent)},
    {QStringLiteral("#AccentHover"), hex(accentHover)},
    {QStringLiteral("#AccentPress"), hex(accentPress)},
    {QStringLiteral("#OnAccentText"), hex(onAccent)},
    {QStringLiteral("#SelectionBack"), hex(selection)},
    {QStringLiteral("#SelectionText"), hex(isDark ? onAccent : text)},
    {QStringLiteral("#LiveColor"), hex(live)},
    {QStringLiteral("#RecordColor"), hex(record)},
    {QStringLiteral("#AlarmColor"), hex(alarm)},
    {QStringLiteral("#OfflineColor"), hex(offline)},
    {QStringLiteral("#VideoBack"), hex(videoBack)},
    {QStringLiteral("#ScrollHandle"), hex(isDark ? QColor(0x3C, 0x47, 0x57) : QColor(0xB8, 0xC1, 0xCD))},
    {QStringLiteral("#ToolTipBack"), hex(isDark ? QColor(0x2A, 0x32, 0x3E) : QColor(0x24, 0x2B, 0x35))},
    {QStringLiteral("#ToolTipText"), hex(QColor(0xF2, 0xF5, 0xF9))},
    {QStringLiteral("#FocusRing"), rgba(accentHover, 160)},
    {QStringLiteral("#TipCardBack"), hex(tipCard)},
  };
}

// The order of the two colours does not matter, as the lighter one goes on top. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white. The added 0.05 also prevents a
// division by zero for black. Alpha is ignored.
double CSkinPalette::contrast(const QColor& a, const QColor& b)
{
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList CSkinPalette::contrastFailures() const
{
  // The pairs cover plain, muted and on-accent text, and white on video; disabled text, pictograms
  // and state colours are not measured. The text on a selection is chosen by isDark just as
  // #SelectionText is in entries(), so the two must change together. For the main title, both ends
  // of the gradient are tested.
  const struct {
    const char* what;
    QColor fore, back;
  } pairs[] = {
    {"text on window", text, window},       {"text on panel", text, panel},
    {"text on raised", text, raised},       {"text on input", text, input},
    {"text on hover", text, hover},         {"text on press", text, press},
    {"muted on panel", muted, panel},       {"muted on window", muted, window},
    {"muted on raised", muted, raised},     {"on-accent on accent", onAccent, accent},
    {"on-accent on accent hover", onAccent, accentHover},
    {"on-accent on accent press", onAccent, accentPress},
    {"text on selection", isDark ? onAccent : text, selection},
    {"text on main title", text, mainTitleBegin}, {"text on main title end", text, mainTitleEnd},
    {"white on video", QColor(Qt::white), videoBack},
  };
  QStringList failures;
  for (const auto& pair : pairs) {
    const double ratio = contrast(pair.fore, pair.back);
    // 4.5 is the usual WCAG minimum for normal text. The unrounded ratio is compared but the
    // message shows two decimals, so 4.498 fails and is printed as 4.50. An empty list means that
    // the listed pairs pass.
    if (ratio < 4.5)
      failures << QStringLiteral("%1: %2 (%3 on %4)").arg(QLatin1String(pair.what)).arg(ratio, 0, 'f', 2)
                      .arg(hex(pair.fore), hex(pair.back));
  }
  return failures;
}
