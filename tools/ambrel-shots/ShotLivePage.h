// A monitor page of a scene over the scene's core (CShotCore): channels
// opened in its cells as a double click opens them, and the wait for the
// pictures the player paints into them.
#pragma once

#include <QList>

class CRealPlayWidget;
class CVideoWnd;
class QWidget;

class CShotLivePage {
public:
  struct Opened {
    int device;
    int channel;
    int cell;
  };

  // A monitor page of owner in split windows with each wanted channel opened
  // in its cell; returns once every one of them plays.
  static CRealPlayWidget* open(QWidget* owner, int split, const QList<Opened>& wanted);
  // Lets the player paint pictures into the cells. The first pictures may
  // have been made for the size a cell had before the page was laid out and
  // come out blurred; a cell whose picture has changed twice since it showed
  // one has had a picture made for its size.
  static void letVideoRun(CVideoWnd* grid, const QList<int>& cells);
};
