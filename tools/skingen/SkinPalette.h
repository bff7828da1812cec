// The colours of one skin: surfaces, text, one accent and the state colours
// (live, recording, alarm, offline), and the skin.xml entries made from them.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class CSkinPalette {
public:
  static CSkinPalette dark();
  static CSkinPalette light();

  // skin.xml entries in file order: the nineteen named colours, then the
  // names of our own that style.ss uses.
  QList<QPair<QString, QString>> entries() const;
  // The text/background pairs that must reach a contrast of 4.5:1; an empty
  // list when every pair does, else one line per failing pair.
  QStringList contrastFailures() const;
  static double contrast(const QColor& a, const QColor& b);

  QString name;          // folder name of the skin
  bool isDark = true;    // dark surfaces, light text
  QColor window;         // page background
  QColor panel;          // panels, dialogs
  QColor raised;         // buttons, headers
  QColor input;          // edits, lists
  QColor hover;          // hovered controls
  QColor press;          // pressed controls
  QColor border;         // control and window borders
  QColor darkBorder;     // separators against the window
  QColor text;           // body text
  QColor muted;          // secondary text
  QColor disabled;       // disabled text
  QColor accent;         // the skin's one accent
  QColor accentHover;    // accent when hovered
  QColor accentPress;    // accent when pressed
  QColor onAccent;       // text and pictograms on the accent
  QColor selection;      // selected rows
  QColor live;           // playing, online
  QColor record;         // recording
  QColor alarm;          // alarms
  QColor offline;        // offline, disconnected
  QColor mainTitleBegin; // top of the main tab bar
  QColor mainTitleEnd;   // bottom of the main tab bar
  QColor videoBack;      // idle video cell
  QColor glyph;          // pictograms on surfaces
  QColor tipCard;        // the desktop alarm tip, light in every skin (its number is black or red)
};
