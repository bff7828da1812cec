#pragma once

#include "VideoWidget.h"

// The cell of the playback and TV-wall grids: the base cell reduced to the
// video (its title bar has the height 0). It passes the sub window's mouse
// signals on and shows overlay texts; playback control lives in the pages'
// tool bars.
class CPlayViewWidget : public CVideoWidget {
  Q_OBJECT

public:
  CPlayViewWidget(QWidget* parent, int cellNumber);

public slots:
  void slot_setBtnCheck(Btn_Type_EX type, bool checked) override;
  void slot_wndMesInfo(WndMessage_type type, int value, QString text) override;

protected:
  // The plain frame handling: the title bar keeps its size.
  void resizeEvent(QResizeEvent* event) override;
};
