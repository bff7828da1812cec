#pragma once

#include "VideoWidget.h"

class QToolButton;

// The cell of the tour project editor: the base cell with one close button
// in its title bar, which is shown while the cell is the active one.
class CTourViewWidget : public CVideoWidget {
  Q_OBJECT

public:
  CTourViewWidget(QWidget* parent, int cellNumber, int style);

  void setActive(bool active, bool unused = false) override;
  QToolButton* closeButton() const { return m_closeButton; }

public slots:
  void slot_onStopClick();

protected:
  // Nothing on show: the bar follows activation only.
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QToolButton* m_closeButton;
};
