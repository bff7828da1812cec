// The translators of one language: the program's own texts (<language>.qm)
// and Qt's (<language>_Qt.qm), loaded from one folder, over the English
// catalogue (en_US.qm), which gives source texts that are identifiers or
// misspelt their English under any language. A file that cannot be loaded
// leaves its translator empty and the texts untranslated.
// The language also becomes the default locale while the translators are in,
// so that dates, month names and numbers that Qt formats by itself read in the
// same language as the texts around them.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

class CAppTranslators {
public:
  CAppTranslators() = default;
  ~CAppTranslators();
  CAppTranslators(const CAppTranslators&) = delete;
  CAppTranslators& operator=(const CAppTranslators&) = delete;

  // Loads both files of language from folder and installs what loaded into
  // the application; the ones installed before are removed first.
  void install(const QString& folder, const QString& language);
  // Takes both out of the application and gives back the locale before.
  void remove();

  bool ownLoaded() const { return !m_own.isEmpty(); }
  bool qtLoaded() const { return !m_qt.isEmpty(); }
  bool englishLoaded() const { return !m_english.isEmpty(); }

  // The file names start-up looks for.
  static QString ownFileName(const QString& language);
  static QString qtFileName(const QString& language);

private:
  QTranslator m_english;  // consulted last: installed first
  QTranslator m_own;
  QTranslator m_qt;
  QLocale m_localeBefore;
  bool m_installed = false;
};
