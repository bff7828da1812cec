#include "PlayViewWidget.h"

CPlayViewWidget::CPlayViewWidget(QWidget* parent, int cellNumber) : CVideoWidget(parent, cellNumber, 5)
{
  titleBar()->raise();
  // No title and no buttons: the picture area takes the whole sub window.
  titleBar()->setFixedHeight(0);
}

void CPlayViewWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CPlayViewWidget::slot_wndMesInfo(WndMessage_type type, int value, QString text)
{
  // Kinds 0 and 1 are meant for the live cells' bars.
  if (type == 0 || type == 1)
    return;
  CVideoWidget::slot_wndMesInfo(type, value, text);
}

void CPlayViewWidget::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
}
