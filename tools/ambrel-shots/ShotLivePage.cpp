#include "ShotLivePage.h"

#include "ShotCore.h"

#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"

#include <QImage>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPictureWaitMs = 20000;

QImage pictureOf(CVideoWidget* cell)
{
  return cell->subWidget()->videoFrame()->grab().toImage();
}

// Every emulated picture has white in it (the captions, the marker's cells);
// the idle look has none.
bool showsPicture(const QImage& image)
{
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      if (qGray(image.pixel(x, y)) > 220)
        return true;
  return false;
}

}  // namespace

CRealPlayWidget* CShotLivePage::open(QWidget* owner, int split, const QList<Opened>& wanted)
{
  auto* page = new CRealPlayWidget(owner, 0);
  page->setWindowMode(split);
  CVideoWnd* grid = page->displayArea()->grid();
  for (const Opened& channel : wanted)
    CGlobalLogic::instance()->startPreview(channel.device, channel.channel, channel.cell, 0);
  CShotCore::waitFor([&] {
    for (const Opened& channel : wanted)
      if (!grid->wndWidget(grid->wndHandle(channel.cell))->isPlaying())
        return false;
    return true;
  });
  return page;
}

void CShotLivePage::letVideoRun(CVideoWnd* grid, const QList<int>& cells)
{
  std::vector<QImage> seen(static_cast<size_t>(cells.size()));
  std::vector<int> changes(static_cast<size_t>(cells.size()), 0);
  // A bound for a loaded machine, where a sanitised build decodes a few
  // pictures a second; it ends as soon as every cell has had its pictures.
  // (On a machine loaded far beyond its cores some cells were seen to keep
  // blurred pictures longer than any such bound.)
  const bool settled = CShotCore::waitFor([&] {
    bool settled = true;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (changes[i] >= 2)
        continue;
      const QImage now = pictureOf(grid->wndWidget(grid->wndHandle(cells[int(i)])));
      if (showsPicture(now)) {
        if (!seen[i].isNull() && now != seen[i])
          ++changes[i];
        seen[i] = now;
      }
      settled = settled && changes[i] >= 2;
    }
    return settled;
  }, kPictureWaitMs);
  if (!settled)
    std::fprintf(stderr, "ambrel-shots: a cell showed no picture made for its size within %d s\n", kPictureWaitMs / 1000);
}
