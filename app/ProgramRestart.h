// A restart the operator asked for (another skin, another language): the
// monitor pages in use and the previews to resume are recorded, and the event
// loop ends on the code on which start-up starts the program again.
#pragma once

class CProgramRestart {
public:
  static constexpr int kExitCode = 799;

  static void request();
};
