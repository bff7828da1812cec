// The stream a live channel opens on, 0 main or 1 sub: the one the operator
// chose in the device tree's menu, else the asked one, unless the user's
// Monitor/AutoStream picks by the number of windows the page shows.
#pragma once

namespace StreamChoice {

struct Request {
  int stream = 0;               // the stream asked for
  bool fromMenu = false;        // the tree's menu, where the operator chose the stream
  bool autoStream = false;      // the user's Monitor/AutoStream
  int shownWindows = 0;         // windows the page shows
  bool inFirstWindow = false;   // the channel opens in the page's first window
};

// Up to four windows: main. Five to eight: main in the first window (the large
// cell of those layouts), sub in the others. Nine and more: sub.
int choose(const Request& request);

}  // namespace StreamChoice
