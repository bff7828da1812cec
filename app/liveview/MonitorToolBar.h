#pragma once

#include "VideoCellTypes.h"

#include <QFrame>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;

// The one-row tool bar of a video grid: commands for the active cell, a volume
// pop-up and the split buttons that choose how many cells the grid shows.
class CMonitorToolBar : public QFrame {
  Q_OBJECT

public:
  static const int kSplitButtons = 6;

  // The tool bar's widgets; the buttons become its children in its layout.
  struct Widgets {
    QToolButton* stop = nullptr;
    QToolButton* capture = nullptr;
    QToolButton* record = nullptr;
    QToolButton* audio = nullptr;
    QToolButton* volume = nullptr;
    QToolButton* split[kSplitButtons] = {};
    QToolButton* more = nullptr;
    QAction* action25 = nullptr;
    QAction* action36 = nullptr;
    QActionGroup* splitGroup = nullptr;
    QAction* splitAction[kSplitButtons] = {};
  };

  explicit CMonitorToolBar(QWidget* parent = nullptr);
  ~CMonitorToolBar() override;

  const Widgets& widgets() const { return m_widgets; }

signals:
  void changePageNum(int windows);
  void wndBtnClicked(Btn_Type_EX button);

public slots:
  void onFrameButtonClick(QAction* action);
  void OnWndBtnClicked();

private:
  void createWidgets();
  void layOut();
  void createSplitActions();
  void styleWidgets();
  void setTexts();
  void connectWidgets();

  Widgets m_widgets;
  QMenu* m_moreMenu = nullptr;    // pop-ups without a parent, owned here
  QMenu* m_voiceMenu = nullptr;
};
