/*
 * Shows the installed build as caption and value rows under a logo. The constructor builds the
 * grid before it fills it, because fill() writes through the label pointers that buildForm() sets.
 * The rows below the name go through showRow(), which hides a row without text; the home page is
 * written as plain text first and becomes a link only when homePageLink() accepts it.
 */
#include "AboutDialog.h"

#include "gateway/AppVersionInfo.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

CAboutDialog::CAboutDialog(QWidget* parent) : CAboutDialog(*CAppVersionInfo::instance(), parent) {}

CAboutDialog::CAboutDialog(const CAppVersionInfo& info, QWidget* parent)
    : QDialog(parent), m_form(new QGridLayout(this))
{
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(316, 279);
  buildForm();
  setWindowTitle(QCoreApplication::applicationName());
  fill(info);
}

void CAboutDialog::buildForm()
{
  m_logo = new QLabel(this);
  m_logo->setObjectName(QStringLiteral("labelLogo"));
  m_logo->setMinimumHeight(80);
  m_logo->setAlignment(Qt::AlignCenter);
  m_form->addWidget(m_logo, 0, 0, 1, 2);
  m_name = addRow(QStringLiteral("label"), tr("Name:"), QStringLiteral("labelName"));
  m_version = addRow(QStringLiteral("labelVersionTag"), tr("Version:"), QStringLiteral("labelVersion"));
  m_releaseDate =
      addRow(QStringLiteral("labelReleaseDateTag"), tr("Release Date:"), QStringLiteral("labelReleaseDate"));
  m_email = addRow(QStringLiteral("labelEmailTag"), tr("Email:"), QStringLiteral("labelEmail"));
  m_homePage = addRow(QStringLiteral("labelHomePageTag"), tr("HomePage:"), QStringLiteral("labelHomePage"));
  m_email->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_form->setColumnStretch(1, 1);
  // Rows 0 to 5 are taken, so the empty row 6 gets the spare height and the others stay together
  // at the top.
  m_form->setRowStretch(m_form->rowCount(), 1);
}

QLabel* CAboutDialog::addRow(const QString& captionName, const QString& caption, const QString& valueName)
{
  // rowCount() is the next free row: the logo fills row 0, so the name lands in row 1 and the home
  // page in row 5.
  const int row = m_form->rowCount();
  auto* captionLabel = new QLabel(caption, this);
  captionLabel->setObjectName(captionName);
  captionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* value = new QLabel(this);
  value->setObjectName(valueName);
  // Everything here comes from version.txt: shown as it stands, never as markup.
  value->setTextFormat(Qt::PlainText);
  value->setWordWrap(true);
  captionLabel->setBuddy(value);
  m_form->addWidget(captionLabel, row, 0);
  m_form->addWidget(value, row, 1);
  return value;
}

QString CAboutDialog::homePageLink(const QString& homePage, const QColor& color)
{
  const QUrl url(homePage.trimmed());
  const QString scheme = url.scheme().toLower();
  // A bare host name without a scheme parses as a path, so its host is empty and it is refused
  // here.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return QString();
  const QString escaped = homePage.trimmed().toHtmlEscaped();
  if (!color.isValid())
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped);
  // One arg() call fills both places in a single pass; with chained calls the %20 of an encoded
  // address would be read as a place marker.
  return QStringLiteral("<a href=\"%1\" style=\"color:%2\">%1</a>").arg(escaped, color.name());
}

void CAboutDialog::fill(const CAppVersionInfo& info)
{
  m_logo->setPixmap(skinPixmap(QStringLiteral("/icons/ambrel.png")));
  m_name->setText(info.appName());
  showRow(m_version, info.versionText());
  // An invalid date formats to empty text, so showRow() hides the row.
  showRow(m_releaseDate, info.releaseDate().toString(QStringLiteral("yyyyMMdd")));
  showRow(m_email, info.email());
  showRow(m_homePage, info.homepage());
  // A rich-text link takes its colour from the palette, which the style sheet
  // leaves at its default: the skin's accent keeps it readable on either skin.
  QColor accent;
  parseSkinColor(skinEntry(QStringLiteral("#AccentColor")), accent);
  const QString link = homePageLink(info.homepage(), accent);
  if (!link.isEmpty()) {
    // addRow() made this label plain text, which would show the link's tags as characters.
    m_homePage->setTextFormat(Qt::RichText);
    m_homePage->setOpenExternalLinks(true);
    m_homePage->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_homePage->setText(link);
  }
}

void CAboutDialog::showRow(QLabel* value, const QString& text)
{
  value->setText(text);
  const bool empty = text.isEmpty();
  value->setHidden(empty);
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  // The value must already be in the grid: its row leads to the caption in column 0, which is
  // hidden or shown with it.
  m_form->getItemPosition(m_form->indexOf(value), &row, &column, &rowSpan, &columnSpan);
  if (QLayoutItem* caption = m_form->itemAtPosition(row, 0); caption && caption->widget())
    caption->widget()->setHidden(empty);
}
