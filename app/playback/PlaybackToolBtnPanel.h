#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// The bar under the playback page's video area: the record panel kind and
// synchronised play, the playback buttons (open file, slower, play or pause,
// faster, stop) and the number of cells. It reports choices as signals and
// shows the speed and play state in its buttons.
class CPlaybackToolBtnPanel : public QWidget {
  Q_OBJECT

public:
  enum ButtonId { OpenFile = 0, Slow = 1, PlayPause = 2, Fast = 3, Stop = 4 };

  explicit CPlaybackToolBtnPanel(QWidget* parent = nullptr);

  QButtonGroup* buttons() const { return m_buttons; }
  QToolButton* button(ButtonId id) const;
  QComboBox* recordPanelBox() const { return m_panelBox; }
  QComboBox* splitBox() const { return m_splitBox; }
  QCheckBox* syncBox() const { return m_syncBox; }
  QLabel* spacerLabel() const { return m_spacer; }
  int lastSplit() const { return m_lastSplit; }

  // The tool tips for a speed value (1024 normal, doubled or halved per step).
  static QString slowTip(int speed);
  static QString fastTip(int speed);

signals:
  void playOrPause();
  void stop();
  void slow();
  void fast();
  void emitChangeRecordPanelType(int mode);
  void changeSynPlayState(int state);
  void changeWindowMode(int cells);
  void emitMaximizeWindow(bool maximize);
  void setCurWndMode(int index);
  // Inputs: other objects connect their signals to these. Paused: the
  // current window is paused (false while it plays or plays nothing). Stop
  // enabled: something plays in the current window, running or paused.
  void emitChangedPausedStyle(bool paused);
  void emitChangedStopedStyle(bool stopEnabled);

public slots:
  void onPlayModeChanged(int mode);
  void onWndModeChanged(int index);
  void onSetWndModeNum();
  void onSlowedSpeed(int speed);
  void onFastedSpeed(int speed);
  void onPlayOrPauseState(bool paused);
  void onStopEnabled(bool enabled);

private:
  // The Play button shows the action a press does: "Pause" while the current
  // window plays, "Play" while it is paused or plays nothing.
  void showPlayButtonFace();
  QToolButton* addButton(ButtonId id, const QString& normal, const QString& disabled, const QString& tip);
  void buildButtons(class QHBoxLayout* layout);

  QButtonGroup* m_buttons;    // the five playback buttons by id
  QComboBox* m_panelBox;      // "File" or "Time"
  QCheckBox* m_syncBox;       // "Sync Play", shown with the time line only
  QLabel* m_spacer;           // keeps the split box in place while the check box shows
  QComboBox* m_splitBox;      // 1, 4 or 9 cells, or full screen
  int m_lastSplit = 1;        // split box index of the last cell count chosen
  bool m_paused = false;      // the current window is paused
  bool m_playing = false;     // something plays in the current window (Stop enabled)
};
