/*
 * Picks a fixed text for a failed reply by its type and, for a refused open, by a table lookup of
 * its result.
 */
#include "util/ReplyTexts.h"

#include "frame/AppMessage.h"

namespace {

constexpr int32_t kSessionFailedType = 7;
constexpr int32_t kOpenRefusedType = 403;

struct ResultText {
  int32_t result;
  const char* text;
};

const ResultText kOpenTexts[] = {
    {2, "Tip.The channel is opened!"},
    {3, "Tip.Open file failed!"},
    {4, "Tip.No power!"},
    {5, "Tip.The device is removed!"},
};

const char kUnknownError[] = "Tip.Unknown error!";

}  // namespace

QString playbackErrorText(const AppMessage& reply)
{
  if (reply.Type == kSessionFailedType)
    return sessionErrorText(reply);
  if (reply.Type == kOpenRefusedType)
    return openErrorText(reply);
  // Empty, unlike the unknown-error text, tells the caller that this type is no playback failure.
  return QString();
}

QString openErrorText(const AppMessage& reply)
{
  if (reply.Type == kOpenRefusedType) {
    for (const ResultText& entry : kOpenTexts) {
      if (entry.result == reply.Result)
        return QString::fromLatin1(entry.text);
    }
  }
  // Reached by a result outside the table, such as 6, and by a reply of another type passed in
  // directly.
  return QString::fromLatin1(kUnknownError);
}

QString sessionErrorText(const AppMessage&)
{
  return QStringLiteral("Tip.Playback or download error!");
}
