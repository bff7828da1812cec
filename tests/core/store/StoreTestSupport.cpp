/*
 * Gives the store tests their files: fixtures are read from STORE_FIXTURE_DIR and copied byte for
 * byte into a temporary folder that goes away with its StoreScratch, so tests can overwrite the
 * copies freely.
 */
#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

StoreScratch::StoreScratch()
{
  EXPECT_TRUE(m_dir.isValid());
}

std::string StoreScratch::Path(const char* name) const
{
  return m_dir.filePath(QString::fromUtf8(name)).toStdString();
}

std::string StoreScratch::CopyFixture(const char* fixture) const
{
  const std::string target = Path(fixture);
  writeBytes(target, readBytes(fixturePath(fixture)));
  return target;
}

std::string StoreScratch::Folder(const char* name) const
{
  EXPECT_TRUE(QDir(m_dir.path()).mkpath(QString::fromUtf8(name)));
  return Path(name);
}

std::string fixturePath(const char* name)
{
  return std::string(STORE_FIXTURE_DIR) + "/" + name;
}

QByteArray readBytes(const std::string& path)
{
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

// A failed assertion here ends just this function, so the caller goes on with the test already
// marked as failed.
void writeBytes(const std::string& path, const QByteArray& bytes)
{
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  ASSERT_EQ(file.write(bytes), bytes.size());
}
