// A scratch folder per test and the small XML fixtures the store tests load.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <string>

class StoreScratch
{
public:
  StoreScratch();
  // Path of name inside the scratch folder, as UTF-8.
  std::string Path(const char* name) const;
  // Copies the fixture into the scratch folder under the same name and
  // returns its path there, so a test may check the file stays untouched.
  std::string CopyFixture(const char* fixture) const;
  // Path of a folder inside the scratch folder that stands where a file is
  // expected.
  std::string Folder(const char* name) const;

private:
  QTemporaryDir m_dir;
};

std::string fixturePath(const char* name);
QByteArray readBytes(const std::string& path);
void writeBytes(const std::string& path, const QByteArray& bytes);
