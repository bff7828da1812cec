// The frame's one way to put a line into the core's error log, so that the
// frame does not depend on how the writer is reached.
#pragma once

class QString;

void FrameLogError(const QString& line);

// Hands the lines still queued to the file; called once at shutdown.
void FrameLogFlush();
