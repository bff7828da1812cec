// Feeds arbitrary bytes to the skin colour file reader and every value it
// finds to the colour reader.
#include "widgets/SkinColorFile.h"

#include <cstddef>
#include <cstdint>

// Qt warns on every out-of-range component; the fuzzer's output stays readable.
static void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  qInstallMessageHandler(dropMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  QMap<QString, QString> names;
  const QByteArray xml(reinterpret_cast<const char*>(data), int(size));
  if (CSkinColorFile::parse(xml, names)) {
    QColor color;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
      CSkinColorFile::parseColor(it.value(), color);
      CSkinColorFile::parseColor(it.key(), color);
    }
  }
  return 0;
}
