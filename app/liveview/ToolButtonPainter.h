#pragma once

#include <QObject>

class QStyleOptionToolButton;
class QToolButton;

// The one event filter that paints the tool buttons it is installed on with
// a style option of its own; every other event passes through untouched.
class CToolButtonPainter : public QObject {
  Q_OBJECT

public:
  static CToolButtonPainter* instance();

  bool eventFilter(QObject* watched, QEvent* event) override;

  static void initStyleOption(const QToolButton* button, QStyleOptionToolButton* option);

private:
  CToolButtonPainter() = default;
  static void paint(QToolButton* button);
};
