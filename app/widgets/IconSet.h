#pragma once

#include <QIcon>

// Finds an icon among the program's built-in pictures: first under
// ":/Resources/images/", then ":/Resources/images/win/"; an empty icon when neither holds it.
QIcon createIconSet(const QString& imageName);
