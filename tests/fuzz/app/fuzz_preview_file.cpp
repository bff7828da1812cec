// preview.xml as the GUI reads it: whatever the bytes, the reader gives only
// pages 0..3 with 1..64 cells and previews of those pages' windows, with a
// positive device, a channel of 0 or more and stream 0 or 1.
#include "gateway/PreviewFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const PreviewLayout layout = CPreviewFile::parse(xml);
  for (const PreviewPage& page : layout.pages) {
    if (page.pageNo < 0 || page.pageNo >= CPreviewFile::kPageCount || page.wndCount < 1 ||
        page.wndCount > CPreviewFile::kWindowsPerPage)
      std::abort();
    for (const PreviewEntry& entry : page.entries) {
      if (entry.window / CPreviewFile::kWindowsPerPage != page.pageNo || entry.window < 0 || entry.deviceId <= 0 ||
          entry.channel < 0 || (entry.stream != 0 && entry.stream != 1))
        std::abort();
    }
  }
  return 0;
}
