// The skin: a folder of images, the colour file skin.xml and the style sheet
// style.ss under <program directory>/skin/<GUI/theme>. Custom-painted widgets
// ask for colours by number, widgets load their images through skinPath or
// skinPixmap.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The numbered colours of the skin and the skin.xml entries that fill them.
enum SkinColorId {
  SkinStaticText = 0,             // "#StaticText"
  SkinButtonText = 2,             // "#ButtonText"
  SkinBorder = 3,                 // "#Border"
  SkinDarkBorder = 4,             // "#DarkBorder"
  SkinTitleTextColor = 5,         // "#TitleTextColor"
  SkinTitleBackBegin = 9,         // "#TitleBackBegin"
  SkinTitleBackEnd = 10,          // "#TitleBackEnd"
  SkinMainTitleBackBegin = 11,    // "#MainTitleBackBegin"
  SkinMainTitleBackEnd = 12,      // "#MainTitleBackEnd"
  SkinTimePanel = 13,             // no entry: always the default colour
  SkinRecordMannal = 14,          // "#RecordMannal"
  SkinRecordRegular = 15,         // "#RecordRegular"
  SkinRecordMotion = 16,          // "#RecordMotion"
  SkinRecordIOAlarm = 17,         // "#RecordIOAlarm"
  SkinLoginTitleBackBegin = 18,   // "#LoginTitleBackBegin"
  SkinLoginTitleBackEnd = 19,     // "#LoginTitleBackEnd"
  SkinLoginTitlePartBack = 20,    // "#LoginTitlePartBack"
  SkinLoginBack = 21,             // "#LoginBack"
  SkinVideoWidgetSelected = 22,   // "#VideoWidgetSelected"
  SkinVideoWidgetUnSelected = 23  // "#VideoWidgetUnSelected"
};

// One of the nineteen named colours, in the order loadSkin fills them.
struct SkinColorName {
  SkinColorId id;
  const char* name;
};
// The nineteen names in fill order.
const SkinColorName* skinColorNames(int* count);

// Computes the skin folder from GUI/theme, reads its skin.xml into the name
// table and refreshes the colour table (entry by entry, never cleared).
void loadSkin();
// Replaces every name of the name table (ascending order, raw values) in
// styleSheet, then every "@skinpath" by the skin folder.
void applySkin(QString& styleSheet);
// The colour for id, or dark blue (0, 0, 128) when it has no valid colour.
QColor skinColor(SkinColorId id);
// The skin folder without a trailing slash; empty before the first loadSkin.
QString skinPath();
// Reads "#RRGGBB" or "rgb(r,g,b)" into color; other texts leave it alone.
void parseSkinColor(const QString& text, QColor& color);

// The skin's style.ss read as Latin-1 and passed through applySkin; empty
// when the file is missing.
QString skinStyleSheet();
// The raw value of a skin.xml entry; empty when the skin has none.
QString skinEntry(const QString& name);
// The skin folders under <program directory>/skin, sorted by name.
QStringList skinNames();

// An image of the skin (relative as "/buttons/sys_cls.png") or of the
// built-in resources (":/resources/images/record.png"). A missing image gives
// a null pixmap and is counted.
QPixmap skinPixmap(const QString& relative);
// The same as an icon, with the double-size picture beside it when present.
QIcon skinIcon(const QString& relative);
// How many images skinPixmap and skinIcon did not find since the last reset.
int skinPixmapMisses();
void resetSkinPixmapMisses();

// Forgets every loaded skin and the miss count, as at program start: the
// tables live as long as the process, and tests that load skins one after
// another in one process begin each from nothing.
void resetSkinForTest();

// Registers the generated built-in pictures (":/resources/images/..."); safe
// to call more than once.
void initSkinResources();
