// One tab of the main window's tab bar: a checkable button with the function's
// icon and name, a close button shown while the mouse is over a closable tab,
// and dragging the current tab out of the window.
#pragma once

#include "TabInfo.h"

#include <QPoint>
#include <QWidget>

class QToolButton;

class CMainTab : public QWidget {
  Q_OBJECT

public:
  // The drag's mime format and payload; a bar knows its tabs' drags by them.
  static const char* const kDragFormat;
  static const char* const kDragPayload;
  static constexpr int kDragPictureWidth = 400;
  static constexpr int kDragPictureHeight = 250;
  static constexpr int kIconPictureSize = 50;

  explicit CMainTab(QWidget* parent = nullptr);

  void setTabInfo(const sTabInfo& info);
  sTabInfo tabInfo() const { return m_info; }
  QToolButton* tabButton() const { return m_tabButton; }
  QToolButton* closeButton() const { return m_closeButton; }
  // Only the current tab of a closable function can leave its window.
  bool canDrag() const;
  // What a drag of this tab shows: the page's window as it is on the screen,
  // or the tab's icon while the page is not shown.
  QPixmap dragPicture() const;

signals:
  void clicked(bool checked);
  void closed(QToolButton* tabButton);
  void dropWidget(const sTabInfo& info, int kind);

public slots:
  void onClosed();
  void onToggled(bool checked);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void setTexts();
  bool handleButtonMouse(QEvent* event);
  void startDrag();

  QToolButton* m_tabButton;    // checkable; the function's icon over its name
  QToolButton* m_closeButton;  // top-right, hidden unless the mouse is over a closable tab
  QPoint m_pressPos;           // of the last left press, in the tab's coordinates
  sTabInfo m_info;
};
