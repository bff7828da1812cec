#pragma once

#include <QColor>
#include <QDialog>

class CAppVersionInfo;
class QGridLayout;
class QLabel;

// Which build is installed: name, version, release date and how to reach the
// maker, from version.txt, under the skin's application logo.
class CAboutDialog : public QDialog {
  Q_OBJECT

public:
  // Shows the installed build (CAppVersionInfo::instance).
  explicit CAboutDialog(QWidget* parent = nullptr);
  CAboutDialog(const CAppVersionInfo& info, QWidget* parent);

  // The home page as the dialog shows it: a link for an http or https
  // address, its text escaped, in the colour when one is given; empty for
  // anything else.
  static QString homePageLink(const QString& homePage, const QColor& color = QColor());

private:
  void buildForm();
  QLabel* addRow(const QString& captionName, const QString& caption, const QString& valueName);
  void fill(const CAppVersionInfo& info);
  void showRow(QLabel* value, const QString& text);

  QGridLayout* m_form;
  QLabel* m_logo = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_version = nullptr;
  QLabel* m_releaseDate = nullptr;
  QLabel* m_email = nullptr;
  QLabel* m_homePage = nullptr;
};
