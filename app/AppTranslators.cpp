#include "AppTranslators.h"

#include "gateway/AppSettings.h"

#include <QCoreApplication>

CAppTranslators::~CAppTranslators()
{
  remove();
}

QString CAppTranslators::ownFileName(const QString& language)
{
  return language + QStringLiteral(".qm");
}

QString CAppTranslators::qtFileName(const QString& language)
{
  return language + QStringLiteral("_Qt.qm");
}

void CAppTranslators::install(const QString& folder, const QString& language)
{
  remove();
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  // Both are installed even when a file is missing: an empty translator
  // translates nothing, and removing it later stays symmetric.
  const QString english = QString::fromLatin1(kEnglishLanguage);
  if (language != english)
    (void)m_english.load(prefix + ownFileName(english));
  (void)m_own.load(prefix + ownFileName(language));
  (void)m_qt.load(prefix + qtFileName(language));
  // The translator installed last is asked first.
  QCoreApplication::installTranslator(&m_english);
  QCoreApplication::installTranslator(&m_own);
  QCoreApplication::installTranslator(&m_qt);
  m_localeBefore = QLocale();
  QLocale::setDefault(QLocale(language));
  m_installed = true;
}

void CAppTranslators::remove()
{
  if (!m_installed)
    return;
  QCoreApplication::removeTranslator(&m_qt);
  QCoreApplication::removeTranslator(&m_own);
  QCoreApplication::removeTranslator(&m_english);
  QLocale::setDefault(m_localeBefore);
  m_installed = false;
}
