#pragma once

#include <QWidget>

class CGlobalLogic;

// The common face of the playback page's two record panels: the page drives
// playback through these operations without knowing which panel is current.
// Stop takes a window number; the others take a cell index, to which each
// panel adds the window base where it needs a window number.
class CPlaybackRecordBase : public QWidget {
  Q_OBJECT

public:
  explicit CPlaybackRecordBase(int windowBase, QWidget* parent = nullptr);

  int windowBase() const { return m_windowBase; }

protected:
  CGlobalLogic* gateway() const { return m_gateway; }

public slots:
  virtual void onPlayOrPause(int cell);
  virtual void StopPlayback(int window);
  virtual void onPlayRecord(int cell);
  virtual void onPlaybackFasted(int cell);
  virtual void onPlaybackSlowed(int cell);

private:
  CGlobalLogic* m_gateway;  // the gateway, fetched once
  int m_windowBase;  // window number of the page's cell 0
};
