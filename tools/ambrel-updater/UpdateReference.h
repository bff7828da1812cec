// The one check of the reference text that the update service handed out:
// only an https address without control characters is ever opened.
#pragma once

#include <QString>
#include <QUrl>

// The address to open, or an invalid QUrl when the text must not be opened.
QUrl acceptedUpdateReference(const QString& reference);
