#pragma once

#include <QToolButton>

// The small clear button inside a search box: paints only its icon, at an
// opacity ("fader") that fades in and out.
class IconButton : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(float fader READ fader WRITE setFader)

public:
  explicit IconButton(QWidget* parent = nullptr);

  float fader() const { return m_fader; }
  void setFader(float value);
  // Animates the fader to 1 (visible) or 0 over 160 ms.
  void fade(bool visible);

  static constexpr int kFadeMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  float m_fader = 0.0f;
};
