// DecoderXml.xml as the scheme store reads it: whatever the bytes, the
// schemes it keeps are written and read again to the same schemes, with the
// next id above every id it holds.
#include "tvwall/XmlDecoderPreProgramManager.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool saved(const PreProgramWnd* wnd)
{
  return wnd && !wnd->isNull() && wnd->devID >= 0;
}

// Compares what was read with its written copy, leaving out the windows that saved rejects.
bool sameSchemes(const CXmlDecoderPreProgramManager& read, const CXmlDecoderPreProgramManager& again)
{
  // Equal sizes let the second iterator advance in step below without passing the end.
  if (read.preProgramMap().size() != again.preProgramMap().size() || read.nextId() != again.nextId())
    return false;
  auto other = again.preProgramMap().begin();
  for (const auto& [id, scheme] : read.preProgramMap()) {
    const PreProgram* copy = other->second;
    ++other;
    if (copy->id != id || copy->name != scheme->name || copy->used != scheme->used)
      return false;
    int kept = 0;
    for (const PreProgramWnd* wnd : scheme->windows) {
      if (!saved(wnd))
        continue;
      // Rejected windows do not advance kept, so A, a rejected one and B must come back as A and B
      // at indexes 0 and 1.
      if (kept >= copy->windows.size())
        return false;
      const PreProgramWnd* back = copy->windows[kept++];
      if (back->devID != wnd->devID || back->name != wnd->name || back->left != wnd->left || back->top != wnd->top ||
          back->right != wnd->right || back->bottom != wnd->bottom)
        return false;
    }
    // Catches windows that the copy has in excess.
    if (kept != copy->windows.size())
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CXmlDecoderPreProgramManager read;
  // The result is ignored: whatever schemes a failed parse leaves must pass the same checks.
  read.parseText(bytes);
  for (const auto& entry : read.preProgramMap()) {
    // INT32_MAX is exempt because no 32-bit next id can lie above it.
    if (!entry.second || entry.second->name.isEmpty() || (entry.first != INT32_MAX && entry.first >= read.nextId()))
      std::abort();
  }
  CXmlDecoderPreProgramManager again;
  // Text printed by the manager itself has to parse without error, even when the input did not.
  if (again.parseText(read.print()) != CXmlDecoderPreProgramManager::Ok || !sameSchemes(read, again))
    std::abort();
  return 0;
}
