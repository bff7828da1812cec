// The stream a live channel opens on, for every way it can be asked.
#include "liveview/StreamChoice.h"

#include <gtest/gtest.h>

// Runs a table of requests through StreamChoice::choose, where a menu request outranks the
// automatic setting, and that setting outranks the window layout.
TEST(StreamChoice, TheMenuOrTheSettingOrTheLayoutDecides)
{
  const struct {
    const char* name;
    // In order: the stream asked for, whether the menu asked, whether the choice is automatic, the
    // number of windows, and whether it is the first cell. {0, false, true, 6, false} asks for 0
    // but gets 1, as a small cell of six.
    StreamChoice::Request request;
    int stream;
  } cases[] = {
      {"menu: the operator's choice, main", {0, true, true, 16, false}, 0},
      {"menu: the operator's choice, sub", {1, true, true, 1, true}, 1},
      {"no automatic choice: as asked", {1, false, false, 1, true}, 1},
      {"no automatic choice: as asked, main", {0, false, false, 64, false}, 0},
      {"automatic, one window", {1, false, true, 1, true}, 0},
      {"automatic, four windows", {1, false, true, 4, false}, 0},
      {"automatic, six windows, the large first cell", {1, false, true, 6, true}, 0},
      {"automatic, six windows, a small cell", {0, false, true, 6, false}, 1},
      {"automatic, eight windows, a small cell", {0, false, true, 8, false}, 1},
      {"automatic, nine windows, the first cell", {0, false, true, 9, true}, 1},
      {"automatic, sixty-four windows", {0, false, true, 64, false}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StreamChoice::choose(c.request), c.stream) << c.name;
}
