// Path helpers: making every folder of a path, splitting a path into folder
// and name, and writing a path relative to the program directory's parent.
#pragma once

#include <QString>

// Makes every folder of path ("\" and "/" both separate), leaving existing
// ones as they are. True when every folder exists afterwards; false as soon
// as one cannot be made or a file stands in its place (the folders made
// before stay). The path's last component is a folder too.
bool makePath(const QString& path);

// Splits path at its last "/" into the folder (with the "/") and the name;
// without a "/" the folder is empty and the name is the whole path.
void splitPath(const QString& path, QString& folder, QString& name);

// True when name may become one path component of a per-user folder: not
// empty, not "." or "..", and free of "/", "\", NUL and control characters,
// so that a user name can never reach outside its parent folder.
bool isSafeFolderName(const QString& name);

// Removes every occurrence of the program directory's parent folder
// (case-sensitive) from path and puts ".." in front.
QString relativeToAppParent(const QString& path);
