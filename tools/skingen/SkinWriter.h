// Writes the text files of the generated tree: a skin's skin.xml (Latin-1)
// and style.ss, and the .qrc that lists the built-in pictures.
#pragma once

#include "SkinPalette.h"

#include <QString>
#include <QStringList>

class CSkinWriter {
public:
  static bool writeSkinXml(const QString& file, const CSkinPalette& palette);
  // The style sheet template is the same for every skin: its colours are
  // skin.xml names that the program replaces at start-up.
  static bool copyStyleSheet(const QString& from, const QString& to);
  // files: paths relative to the .qrc's folder, each its own alias.
  static bool writeQrc(const QString& file, const QStringList& files);
  // Writes data only when the file does not already hold it, so that an
  // unchanged picture keeps its time stamp.
  static bool writeIfChanged(const QString& file, const QByteArray& data);
};
