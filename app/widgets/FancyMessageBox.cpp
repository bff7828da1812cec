#include "FancyMessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>

std::atomic<FancyMessageBox*> FancyMessageBox::s_instance{nullptr};

namespace {
// Distance of the toast's bottom edge from the bottom of the window it reports to.
constexpr int kBottomMargin = 60;
}  // namespace

FancyMessageBox::FancyMessageBox(const QString& text, QWidget* parent) : QLabel(text, parent)
{
  buildToast();
}

FancyMessageBox::~FancyMessageBox()
{
  FancyMessageBox* self = this;
  s_instance.compare_exchange_strong(self, nullptr);
}

void FancyMessageBox::buildToast()
{
  // Texts come from devices and the core: never let the label read them as markup.
  setTextFormat(Qt::PlainText);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedHeight(kHeight);
  setAccessibleName(tr("Notification"));

  m_effect = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(m_effect);

  m_animation = new QPropertyAnimation(this, "opacity", this);
  m_animation->setDuration(kDurationMs);
  m_animation->setStartValue(0.0);
  m_animation->setKeyValueAt(0.4, 1.0);
  m_animation->setKeyValueAt(0.9, 1.0);
  m_animation->setEndValue(0.0);
  connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::hide);
  connect(this, &FancyMessageBox::signal_message, this, &FancyMessageBox::slot_message);
}

FancyMessageBox* FancyMessageBox::instance()
{
  FancyMessageBox* toast = s_instance.load();
  if (!toast) {
    toast = new FancyMessageBox(QString(), nullptr);
    s_instance.store(toast);
  }
  return toast;
}

FancyMessageBox* FancyMessageBox::existingInstance()
{
  return s_instance.load();
}

bool FancyMessageBox::onGuiThread()
{
  return qApp && QThread::currentThread() == qApp->thread();
}

// Before the toast exists another thread must not create it (a widget belongs to
// the GUI thread), so the text travels to the application object instead.
void FancyMessageBox::handToGuiThread(const QString& text)
{
  if (FancyMessageBox* toast = s_instance.load()) {
    emit toast->signal_message(text);
    return;
  }
  if (!qApp)
    return;
  QMetaObject::invokeMethod(
      qApp, [text] { instance()->slot_message(text); }, Qt::QueuedConnection);
}

void FancyMessageBox::showMessage(const QString& text)
{
  if (onGuiThread())
    instance()->slot_message(text);
  else
    handToGuiThread(text);
}

void FancyMessageBox::postMessage(const QString& text)
{
  if (onGuiThread())
    emit instance()->signal_message(text);
  else
    handToGuiThread(text);
}

double FancyMessageBox::opacity() const
{
  return m_effect->opacity();
}

void FancyMessageBox::setOpacity(double value)
{
  m_effect->setOpacity(value);
}

QFont FancyMessageBox::toastFont()
{
  QFont font = QApplication::font();
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

void FancyMessageBox::slot_message(const QString& text)
{
  setText(text);
  // The name says what it is ("Notification"), the description what it says.
  setAccessibleDescription(text);
  const int width = QFontMetrics(toastFont()).horizontalAdvance(text) + 20;
  resize(width, kHeight);
  if (m_animation->state() == QAbstractAnimation::Running)
    m_animation->stop();
  placeOnScreen();
  show();
  m_effect->setOpacity(0.0);
  m_animation->start();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

// Bottom centre of the window the operator works in, else of the primary screen.
void FancyMessageBox::placeOnScreen()
{
  QRect area;
  QWidget* active = QApplication::activeWindow();
  if (active && active != this)
    area = active->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isEmpty())
    return;
  move(area.left() + (area.width() - width()) / 2, area.bottom() - kBottomMargin - height());
}

void FancyMessageBox::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(170, 170, 170));
  gradient.setColorAt(1, QColor(100, 100, 100));
  painter.setPen(QColor(127, 127, 127));
  painter.setBrush(gradient);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(QColor(222, 222, 222));
  painter.setFont(toastFont());
  painter.drawText(rect(), Qt::AlignCenter, text());
}
