// The operator's texts for failed playback and download replies. They are
// translation keys of the GUI and are returned as they stand.
#pragma once

#include <QString>

struct AppMessage;

// By the reply's type: a session failure (7) or a refused open (403); any
// other type gives the empty text.
QString playbackErrorText(const AppMessage& reply);
// The text for a refused open (type 403) by its result.
QString openErrorText(const AppMessage& reply);
// The text for a playback or download session that failed.
QString sessionErrorText(const AppMessage& reply);
