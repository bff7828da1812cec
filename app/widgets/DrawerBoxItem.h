#pragma once

#include "MyToolButton.h"

// The header of one drawer of a drawer box: a 25-pixel gradient bar with the
// drawer's title; a left press asks the box to open its page.
class CDrawerBoxItem : public CMyToolButton {
  Q_OBJECT

public:
  explicit CDrawerBoxItem(const QString& title, QWidget* page = nullptr);

  Qt::Alignment textAlignment() const { return m_textAlignment; }
  void setTextAlignment(Qt::Alignment alignment);

  static constexpr int kHeight = 25;

signals:
  void pressed(CDrawerBoxItem* item);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  Qt::Alignment m_textAlignment = Qt::AlignCenter;
};
