#pragma once

#include "CellTitleLabel.h"
#include "VideoCellTypes.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>

class QHBoxLayout;
class QSubWidget;
class QVBoxLayout;

// The base of every video cell: a title bar with a title label and a sub
// window holding the native picture area. The cell is known everywhere by
// that area's native handle (a void* in every signal). It keeps only
// presentation state, reports clicks upward as signals and is driven by the
// grid through plain methods, its virtual operations and three signals
// connected to its own slots.
class CVideoWidget : public QFrame {
  Q_OBJECT

public:
  // style above 5 gives the half-transparent title bar.
  CVideoWidget(QWidget* parent, int cellNumber, int style);

  virtual void setActive(bool active, bool unused = false);
  virtual void setVideoAcceptDrops(bool accept);
  virtual void installVideoEventFilter(QObject* filter);
  virtual void setFishEyeEnable(bool enable, int mode);
  virtual void setTitle(const QString& text);

  void setPlaying(bool playing);
  bool isPlaying() const;
  void setAudio(bool on) { m_audio = on; }
  bool isAudio() const { return m_audio; }
  // 0 plain, 2 digital-zoom selection.
  void setZoomMode(int mode);
  bool isDigitalZoom() const;
  // (0, 0, -1, -1) means none.
  void setZoomRegion(int left, int top, int right, int bottom);
  void repaintVideo();
  // The digital-zoom rectangle being dragged, drawn over the picture (in
  // the sub window's coordinates); two equal points draw none.
  void setZoomRectangle(const QPoint& start, const QPoint& end);
  // Width / height of the laid-out picture area; 0 fills the sub window.
  void setVideoRatio(double ratio);
  void setRealRatio(double ratio);
  void setKeepPictureRatio(bool keep);
  void setKeepProportion(bool keep);
  void sendWndMessage(WndMessage_type type, int value, const QString& text);

  bool isActive() const { return m_active; }
  int cellNumber() const { return m_cellNumber; }
  // The native handle of the picture area.
  void* videoHandle() const { return m_windowHandle; }
  // ChannelKey: device id | channel << 24, 0 when the cell shows nothing.
  int cellKey() const { return m_cellKey; }
  void setCellKey(int key) { m_cellKey = key; }
  QSubWidget* subWidget() const { return m_subWidget; }
  QWidget* titleBar() const { return m_titleBar; }
  CCellTitleLabel* titleLabel() const { return m_titleLabel; }
  QHBoxLayout* titleBarLayout() const { return m_titleBarLayout; }

signals:
  void sig_activWnd(void* handle);
  void sig_OnMouseRightBtnClick(void* handle);
  void sig_OnBtnClick(void* handle, Btn_Type_EX type);
  void sig_dbWndclick(void* handle);
  void sig_colorBtnClicked();
  void sig_ptzBtnClicked();
  void sig_ChangeProtortion(void* handle, int mode);
  void sig_ChangeFishMode(void* handle, int mode);
  void sig_setBtnCheck(Btn_Type_EX type, bool checked);
  void sig_resetWnd();
  void sig_wndMesInfo(WndMessage_type type, int value, QString text);

public slots:
  virtual void slot_setBtnCheck(Btn_Type_EX type, bool checked);
  virtual void slot_resetWnd();
  virtual void slot_wndMesInfo(WndMessage_type type, int value, QString text);
  void slot_onMousePress(QSubWidget* subWidget);
  void slot_OnMouseRightClick();
  void slot_dbVideoWidget();
  void slot_OnChangeProtortion(int mode);
  void slot_OnChangeFishMode(int mode);

protected:
  // How much of the title a control of the title bar gives way to.
  enum class TitleNeed { Channel, Whole };
  // Makes control one of the title bar's controls that give way, in the
  // order they are added, where the bar would leave the title less room than
  // the need: the whole "device - channel", or the channel's name alone. In
  // the small cells of a large split the operator must still see which
  // camera a cell shows.
  void addYieldingTitleControl(QWidget* control, TitleNeed need);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void connectToGrid(QWidget* grid);
  void showTitle(const QString& text);
  void fitTitleBar();

  QVBoxLayout* m_mainLayout;
  QHBoxLayout* m_titleBarLayout;
  QVBoxLayout* m_videoLayout;
  QWidget* m_titleBar;
  CCellTitleLabel* m_titleLabel;
  QSubWidget* m_subWidget;
  int m_cellNumber;
  bool m_active = false;
  bool m_audio = false;
  void* m_windowHandle = nullptr;
  int m_cellKey = 0;
  QList<QPair<QWidget*, TitleNeed>> m_yielding;  // in the order they give way
  QList<QWidget*> m_givenWay;  // hidden for the title's sake
};
