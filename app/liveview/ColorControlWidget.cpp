/*
 * Builds a frameless top-level panel of four sliders and turns each slider move into one signal
 * that carries all four values. A slider updates its number label and calls its slot, which takes
 * the new value from the signal, reads the other three from their sliders and hands the set to
 * emitColor. That method sends only while m_emitting is on, so setColorValues can load the values
 * of another window without an echo.
 */
#include "ColorControlWidget.h"

#include "ui_ColorControl.h"
#include "widgets/DialogTitle.h"
#include "widgets/Skin.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The default button puts this same value on all four sliders.
const int kDefaultValue = 64;
}

CColorControlWidget::CColorControlWidget(QWidget* parent)
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint), m_ui(new Ui::CColorControl), m_title(nullptr)
{
  setObjectName(QStringLiteral("ColorControlWidget"));
  resize(200, 100);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignTop);

  m_title = new CDialogTitle(this);
  m_title->setFixedHeight(20);
  m_title->setSkin(skinPath());
  // Only the close button: the panel floats over everything else on the
  // desktop, so the operator must be able to put it away (Escape does too).
  m_title->setMinimizeHidden(true);
  m_title->maximizeButton()->hide();
  // The skin's title colour, not fixed black: the dark skin's band is dark.
  m_title->setTextColor(skinColor(SkinTitleTextColor));
  m_title->setTitle(tr("VideoColor"));
  column->addWidget(m_title);

  auto* content = new QWidget(this);
  m_ui->setupUi(content);
  column->addWidget(content);

  // The slider named chroma carries the brightness; the other three carry what their names say.
  connectSlider(m_ui->m_chromaSlider, m_ui->m_chromaValue, &CColorControlWidget::onBrightnessChanged);
  connectSlider(m_ui->m_hueSlider, m_ui->m_hueValue, &CColorControlWidget::onHueChanged);
  connectSlider(m_ui->m_contrastSlider, m_ui->m_contrastValue, &CColorControlWidget::onContrastChanged);
  connectSlider(m_ui->m_saturationSlider, m_ui->m_saturationValue, &CColorControlWidget::onSaturationChanged);
  connect(m_ui->m_btnDefalut, &QToolButton::clicked, this, &CColorControlWidget::onDefault);
  connect(m_ui->m_btnSetDefalut, &QToolButton::clicked, this, &CColorControlWidget::onSetDefault);

  // The skin's style sheet styles both buttons by this one name.
  m_ui->m_btnDefalut->setObjectName(QStringLiteral("ColorToolButton"));
  m_ui->m_btnSetDefalut->setObjectName(QStringLiteral("ColorToolButton"));
  m_ui->m_btnDefalut->setFixedSize(70, 21);
  m_ui->m_btnSetDefalut->hide();
}

CColorControlWidget::~CColorControlWidget()
{
  // The form object is not a QObject child, so it needs its own delete; the widgets it points to
  // belong to the panel.
  delete m_ui;
}

void CColorControlWidget::connectSlider(QSlider* slider, QLabel* valueLabel,
                                        void (CColorControlWidget::*slot)(int))
{
  // The label is connected apart from the slot, so its number follows the slider even while
  // m_emitting holds the signal back.
  connect(slider, &QSlider::valueChanged, valueLabel, qOverload<int>(&QLabel::setNum));
  connect(slider, &QSlider::valueChanged, this, slot);
}

void CColorControlWidget::setColorValues(int brightness, int contrast, int saturation, int hue)
{
  // Each setValue runs the connected slot before it returns. With sending on, the first call would
  // report the new brightness together with the old contrast, saturation and hue.
  m_emitting = false;
  m_ui->m_chromaSlider->setValue(brightness);
  m_ui->m_contrastSlider->setValue(contrast);
  m_ui->m_saturationSlider->setValue(saturation);
  m_ui->m_hueSlider->setValue(hue);
  m_emitting = true;
}

void CColorControlWidget::emitColor(int brightness, int contrast, int saturation, int hue)
{
  if (m_emitting)
    emit colorChanged(brightness, contrast, saturation, hue);
}

void CColorControlWidget::onBrightnessChanged(int value)
{
  emitColor(value, m_ui->m_contrastSlider->value(), m_ui->m_saturationSlider->value(), m_ui->m_hueSlider->value());
}

void CColorControlWidget::onContrastChanged(int value)
{
  emitColor(m_ui->m_chromaSlider->value(), value, m_ui->m_saturationSlider->value(), m_ui->m_hueSlider->value());
}

void CColorControlWidget::onSaturationChanged(int value)
{
  emitColor(m_ui->m_chromaSlider->value(), m_ui->m_contrastSlider->value(), value, m_ui->m_hueSlider->value());
}

void CColorControlWidget::onHueChanged(int value)
{
  emitColor(m_ui->m_chromaSlider->value(), m_ui->m_contrastSlider->value(), m_ui->m_saturationSlider->value(), value);
}

// One signal for the four values, not one per slider.
void CColorControlWidget::onDefault()
{
  // setColorValues is silent, so colorChanged is sent by hand afterwards. It goes out even when
  // all the sliders already stood at 64.
  setColorValues(kDefaultValue, kDefaultValue, kDefaultValue, kDefaultValue);
  emit colorChanged(kDefaultValue, kDefaultValue, kDefaultValue, kDefaultValue);
  emit defaultColor();
}

void CColorControlWidget::onSetDefault()
{
  emit colorDefault(m_ui->m_chromaSlider->value(), m_ui->m_contrastSlider->value(),
                    m_ui->m_saturationSlider->value(), m_ui->m_hueSlider->value());
}

void CColorControlWidget::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QFrame::keyPressEvent(event);
}

void CColorControlWidget::resizeEvent(QResizeEvent* event)
{
  // A change of size recentres the panel; a plain move does not come through here, so a dragged
  // panel stays where it was put.
  QFrame::resizeEvent(event);
  moveToScreenCentre();
}

void CColorControlWidget::moveToScreenCentre()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  // On an area of 1920 by 1040 that starts at 0, 0, a panel of 200 by 100 goes to 860, 470. For a
  // panel larger than the area the halves turn negative, and qMax holds it at the area's corner.
  move(qMax(area.left(), (area.width() - width()) / 2), qMax(area.top(), (area.height() - height()) / 2));
}
