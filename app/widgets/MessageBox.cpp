/*
 * Builds and runs a modal box that draws its own rounded frame. showMessageBox() creates the box,
 * adds one to three buttons and blocks in exec(); a click reaches _q_buttonClicked(), which turns
 * the button into the dialog's result. Showing the box settles its size, centres it and brings up
 * the dimming overlay if there is one. An event filter on the parent's window keeps the box
 * centred while that window moves or changes size.
 */
#include "MessageBox.h"

#include "DimOverlay.h"
#include "FramelessDialogChrome.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// A plain-text label wider than this wraps instead of widening the box further.
constexpr int kWidestLine = 420;
constexpr int kPaintRadius = 5;
constexpr int kMaskRadius = 6;
}  // namespace

CMessageBox::CMessageBox(int iconKind, const QString& title, const QString& text,
                         QDialogButtonBox::StandardButtons buttons, QWidget* parent, bool fitToFrame)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_fitToFrame(fitToFrame)
{
  setObjectName("CMessageBox");
  // The frame is always light grey, whatever the skin's text colour.
  setStyleSheet("QLabel#qt_msgbox_label { color: rgb(32, 32, 32); }");
  buildContents();
  if (!title.isEmpty() || !text.isEmpty()) {
    setWindowTitle(title);
    setText(text);
  }
  setModal(true);
  setIconKind(iconKind);
  m_buttonBox->setStandardButtons(buttons);
  if (QWidget* window = parentWindow()) {
    // Lets the box follow the window; Qt drops the filter by itself when the box is destroyed.
    window->installEventFilter(this);
    // With fitToFrame there is no dimming: m_overlay stays null and showEvent() passes over it.
    if (!fitToFrame)
      m_overlay = new CDimOverlay(window);
  }
}

CMessageBox::~CMessageBox()
{
  // The overlay was created for the parent's window and not for the box, so it must be deleted
  // here. The QPointer is already null if the overlay went earlier, and deleting null does
  // nothing.
  delete m_overlay;
}

void CMessageBox::buildContents()
{
  setMinimumWidth(kMinimumWidth);

  m_label = new QLabel(this);
  m_label->setObjectName("qt_msgbox_label");
  m_label->setTextFormat(Qt::PlainText);
  m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_label->setOpenExternalLinks(true);
  m_label->setContentsMargins(2, 0, 30, 0);
  m_label->setIndent(9);

  m_iconLabel = new QLabel(this);
  m_iconLabel->setObjectName("msgboxex_icon_label");
  m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  m_buttonBox = new QDialogButtonBox(this);
  m_buttonBox->setObjectName("msgbox_buttonbox");
  m_buttonBox->setCenterButtons(true);
  connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CMessageBox::_q_buttonClicked);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  auto* grid = new QGridLayout(this);
  grid->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
  grid->addWidget(m_label, 0, 1);
  // The empty row takes up spare height, which keeps the line and the buttons at the bottom.
  grid->setRowStretch(1, 100);
  grid->addWidget(line, 2, 0, 1, 2);
  grid->addWidget(m_buttonBox, 3, 0, 1, 2);
  // The layout puts no limits on the box's size; adjustSize() in showEvent() fits it to the
  // contents.
  grid->setSizeConstraint(QLayout::SetNoConstraint);
}

// The text comes from devices and the core as often as from us: always plain.
void CMessageBox::setText(const QString& text)
{
  m_label->setText(text);
  const int advance = m_label->fontMetrics().horizontalAdvance(text);
  const QMargins margins = m_label->contentsMargins();
  // Margins, indent and the two spare pixels add 2 + 30 + 9 + 2 = 43, so a text 377 pixels wide
  // stays on one line, while 378 makes 421 and wraps.
  const int needed = advance + margins.left() + margins.right() + m_label->indent() + 2;
  if (needed > kWidestLine) {
    m_label->setWordWrap(true);
    // A wrapping label could be squeezed narrow, so it is held at the full line width.
    m_label->setMinimumWidth(kWidestLine);
  }
}

void CMessageBox::setIconKind(int iconKind)
{
  // Kinds outside 1 to 4 leave the icon label empty.
  if (iconKind <= NoIcon || iconKind > Question)
    return;
  // Must keep the order of IconKind without NoIcon, as the kind minus one is the index: Warning,
  // 2, takes entry 1.
  static const QStyle::StandardPixmap kPixmaps[] = {
      QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
      QStyle::SP_MessageBoxQuestion};
  const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  m_iconLabel->setPixmap(style()->standardIcon(kPixmaps[iconKind - 1], nullptr, this).pixmap(extent, extent));
}

// The order of the calls matters: a button's position in m_customButtons becomes the box's result
// when it is clicked.
QPushButton* CMessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role)
{
  auto* button = new QPushButton(text, this);
  m_customButtons.removeAll(button);
  m_buttonBox->removeButton(button);
  m_buttonBox->addButton(button, role);
  m_customButtons.append(button);
  return button;
}

void CMessageBox::_q_buttonClicked(QAbstractButton* button)
{
  hide();
  m_clickedButton = button;
  // A standard button ends the box with its own enum value, a custom one with its index, so the
  // second button added gives 1.
  const QDialogButtonBox::StandardButton standard = m_buttonBox->standardButton(button);
  if (standard != QDialogButtonBox::NoButton)
    done(standard);
  else
    done(static_cast<int>(m_customButtons.indexOf(static_cast<QPushButton*>(button))));
}

void CMessageBox::reject()
{
  hide();
  // QDialog's usual rejected result is 0, which is also the index of the first custom button.
  done(-1);
}

// The parent may be a widget deep inside a page; centring, the event filter and the overlay all
// need its top-level window.
QWidget* CMessageBox::parentWindow() const
{
  return parentWidget() ? parentWidget()->window() : nullptr;
}

// Centred over the parent's window, or over the primary screen without one.
void CMessageBox::placeOverParent()
{
  QRect area;
  if (QWidget* window = parentWindow())
    area = window->geometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isEmpty())
    return;
  // An area 1000 wide starting at 100 places a box 300 wide at 100 + 350 = 450.
  move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void CMessageBox::showEvent(QShowEvent* event)
{
  // The size comes first, because the centring reads the width and height that this call settles.
  adjustSize();
  placeOverParent();
  if (m_overlay) {
    m_overlay->raise();
    m_overlay->show();
  }
  QDialog::showEvent(event);
}

void CMessageBox::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(244, 244, 244));
  // One pixel is taken off at the right and the bottom so that the outline falls inside the
  // widget.
  painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), kPaintRadius, kPaintRadius);
}

void CMessageBox::resizeEvent(QResizeEvent* event)
{
  // A mask does not grow with its widget: without a new one, an enlarged box would be cut off at
  // its old outline.
  setMask(CFramelessDialogChrome::roundedMask(size(), kMaskRadius));
  QDialog::resizeEvent(event);
}

bool CMessageBox::eventFilter(QObject* watched, QEvent* event)
{
  const bool parentMoved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
  // A hidden box needs no move, since showEvent() places it anyway.
  if (watched == parentWindow() && parentMoved && isVisible())
    placeOverParent();
  return QDialog::eventFilter(watched, event);
}

int CMessageBox::showMessageBox(QWidget* parent, int iconKind, const QString& title, const QString& text,
                                const QString& button0Text, const QString& button1Text,
                                const QString& button2Text, int defaultButton, int escapeButton,
                                bool fitToFrame)
{
  Q_UNUSED(defaultButton);
  Q_UNUSED(escapeButton);
  // exec() runs a nested event loop in which the parent may be destroyed and take the box with it;
  // the QPointer is then null and the delete below does nothing.
  QPointer<CMessageBox> box =
      new CMessageBox(iconKind, title, text, QDialogButtonBox::NoButton, parent, fitToFrame);
  // The box gets at least one button, since an empty first text becomes "OK". Results count only
  // the buttons really added.
  box->addButton(button0Text.isEmpty() ? tr("OK") : button0Text, QDialogButtonBox::ActionRole);
  if (!button1Text.isEmpty())
    box->addButton(button1Text, QDialogButtonBox::ActionRole);
  if (!button2Text.isEmpty())
    box->addButton(button2Text, QDialogButtonBox::ActionRole);
  const int result = box->exec();
  delete box;
  return result;
}

int CMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                         const QString& button0Text, const QString& button1Text, const QString& button2Text,
                         int defaultButton, int escapeButton, bool fitToFrame)
{
  return showMessageBox(parent, Warning, title, text, button0Text, button1Text, button2Text, defaultButton,
                        escapeButton, fitToFrame);
}

int CMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                          const QString& button0Text, const QString& button1Text, const QString& button2Text,
                          int defaultButton, int escapeButton, bool fitToFrame)
{
  return showMessageBox(parent, Question, title, text, button0Text, button1Text, button2Text, defaultButton,
                        escapeButton, fitToFrame);
}
