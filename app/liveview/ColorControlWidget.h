#pragma once

#include <QFrame>

class CDialogTitle;
class QLabel;
class QSlider;
namespace Ui {
class CColorControl;
}

// The floating panel with the brightness, contrast, saturation and hue of the
// active live window; it only reports the values, the display area applies them.
class CColorControlWidget : public QFrame {
  Q_OBJECT

public:
  explicit CColorControlWidget(QWidget* parent = nullptr);
  ~CColorControlWidget() override;

  CDialogTitle* titleBand() const { return m_title; }

  // Shows a window's values without sending them back (out-of-range values
  // are clamped by the sliders).
  void setColorValues(int brightness, int contrast, int saturation, int hue);

signals:
  void colorChanged(int brightness, int contrast, int saturation, int hue);
  void defaultColor();
  void colorDefault(int brightness, int contrast, int saturation, int hue);

public slots:
  void onBrightnessChanged(int value);
  void onContrastChanged(int value);
  void onSaturationChanged(int value);
  void onHueChanged(int value);
  void onDefault();
  void onSetDefault();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void connectSlider(QSlider* slider, QLabel* valueLabel, void (CColorControlWidget::*slot)(int));
  void emitColor(int brightness, int contrast, int saturation, int hue);
  void moveToScreenCentre();

  Ui::CColorControl* m_ui;
  CDialogTitle* m_title;
  bool m_emitting = true;  // off while the panel sets its own sliders
};
