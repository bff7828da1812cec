// preview.xml: the round trip of the monitor pages and their previews, and the
// file read as outside input.
#include "gateway/GlobalData.h"
#include "gateway/PreviewFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Flattens a layout into one string so that a whole parse result compares in a single check: pages
// joined by ';', each as number, 'x', cell count and its previews in brackets, each preview as
// window:device/channel/stream with R or A behind it when that flag is set. A page without
// previews keeps its brackets, as in "2x9[]", while a layout without pages gives "", so the tests
// can tell the two apart.
QString pagesOf(const PreviewLayout& layout)
{
  QStringList pages;
  for (const PreviewPage& page : layout.pages) {
    QStringList entries;
    for (const PreviewEntry& e : page.entries)
      entries << QStringLiteral("%1:%2/%3/%4%5%6")
                     .arg(e.window)
                     .arg(e.deviceId)
                     .arg(e.channel)
                     .arg(e.stream)
                     .arg(e.record ? "R" : "")
                     .arg(e.audio ? "A" : "");
    pages << QStringLiteral("%1x%2[%3]").arg(page.pageNo).arg(page.wndCount).arg(entries.join(QLatin1Char(' ')));
  }
  return pages.join(QLatin1Char(';'));
}

// GoogleTest builds a new fixture for each test, so each one writes into a temporary folder of its
// own, which goes with the fixture.
class PreviewFileTest : public ::testing::Test {
protected:
  // The tests share the CGlobalData instance within a process; without the release, open pages and
  // resumed previews would leak into the next test.
  void TearDown() override { CGlobalData::release(); }
  QTemporaryDir m_folder;
};

// Pages 1 and 3 open with 4 and 9 cells and two previews on page 1: two page
// elements, the second without previews; an open preview on a page not marked
// open is left out; Record and Audio are written 0 whatever the entry holds.
TEST_F(PreviewFileTest, RoundTripOfTheOpenPages)
{
  CGlobalData* data = CGlobalData::instance();
  data->setMonitorPageOpen(0, true);
  data->setMonitorPageWndCount(0, 4);
  data->setMonitorPageOpen(2, true);
  data->setMonitorPageWndCount(2, 9);
  // The arguments are device, channel, window, stream, record and audio, as the Monitor element
  // checked below shows. This entry sets both flags, so the zeros in that element cannot come from
  // the entry itself.
  data->addPreview(11, 0, 1, 0, true, true);
  data->addPreview(12, 3, 0, 1, false, false);
  // Windows are numbered through all pages, 64 to a page: 65 / 64 = 1 puts this preview on PageNo
  // 1, which was not opened.
  data->addPreview(13, 1, 65, 0, false, false);
  ASSERT_EQ(CGlobalData::writePreviewXml(m_folder.path()), XmlFileOk);

  QFile file(CPreviewFile::path(m_folder.path()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(text.contains("<page PageNo=\"0\" WndCount=\"4\" Detach=\"0\" Actived=\"0\">"));
  EXPECT_TRUE(text.contains(
      "<Monitor WndNo=\"1\" DeviceID=\"11\" Channel=\"0\" Stream=\"0\" Record=\"0\" Audio=\"0\"/>"));

  // The instance that held the previews goes first, so what the next one knows comes from the file
  // and not from the calls above.
  CGlobalData::release();
  const PreviewLayout layout = CGlobalData::readPreviewXml(m_folder.path());
  // Previews come back in the order they were added, window 1 before window 0, not sorted by
  // window.
  EXPECT_EQ(pagesOf(layout), QStringLiteral("0x4[1:11/0/0 0:12/3/1];2x9[]"));
  CGlobalData* next = CGlobalData::instance();
  // Reading returns the layout and also leaves its previews with the instance, waiting to be
  // resumed.
  ASSERT_EQ(next->resumedPreviews().size(), 2);
  int window = -1;
  int stream = -1;
  // The lookup goes by device and channel, fills window and stream, and removes the entry, so the
  // count falls from 2 to 1. Both variables start at -1 so that an output left unset fails the
  // checks.
  EXPECT_TRUE(next->takeResumePreview(12, 3, window, stream));
  EXPECT_EQ(window, 0);
  EXPECT_EQ(stream, 1);
  EXPECT_EQ(next->resumedPreviews().size(), 1);
}

// A bad value costs only its own element: a page with a bad PageNo or WndCount goes with all its
// previews, while a bad preview leaves its page standing, as in "1x4[]". XML that breaks off gives
// no page at all, even if the page read so far was valid.
TEST(PreviewFileParse, OutOfRangeValuesAreLeftOut)
{
  struct Case {
    const char* name;
    QByteArray xml;
    const char* expected;
  };
  // Window 70 is on page 1, as 70 / 64 = 1, so it fits the first case and is dropped on page 0.
  // Any nonzero flag counts as set: Record="3" gives the R.
  const QByteArray good = "<Monitor WndNo=\"70\" DeviceID=\"5\" Channel=\"1\" Stream=\"1\" Record=\"3\" Audio=\"1\"/>";
  const Case cases[] = {
      {"a good page", "<preview><page PageNo=\"1\" WndCount=\"16\">" + good + "</page></preview>",
       "1x16[70:5/1/1RA]"},
      {"PageNo 9", "<preview><page PageNo=\"9\" WndCount=\"4\">" + good + "</page></preview>", ""},
      {"PageNo -2", "<preview><page PageNo=\"-2\" WndCount=\"4\"/></preview>", ""},
      {"WndCount 0", "<preview><page PageNo=\"1\" WndCount=\"0\">" + good + "</page></preview>", ""},
      {"WndCount 1000", "<preview><page PageNo=\"1\" WndCount=\"1000\"/></preview>", ""},
      {"WndCount missing", "<preview><page PageNo=\"1\"/></preview>", ""},
      {"a WndNo of another page",
       "<preview><page PageNo=\"0\" WndCount=\"4\">" + good + "<Monitor WndNo=\"63\" DeviceID=\"5\"/></page></preview>",
       "0x4[63:5/0/0]"},
      {"DeviceID 0, above int, text",
       "<preview><page PageNo=\"1\" WndCount=\"4\"><Monitor WndNo=\"64\" DeviceID=\"0\"/>"
       "<Monitor WndNo=\"64\" DeviceID=\"4294967295\"/><Monitor WndNo=\"64\" DeviceID=\"x\"/></page></preview>",
       "1x4[]"},
      {"Channel -1 and Stream 2",
       "<preview><page PageNo=\"1\" WndCount=\"4\"><Monitor WndNo=\"64\" DeviceID=\"1\" Channel=\"-1\"/>"
       "<Monitor WndNo=\"64\" DeviceID=\"1\" Stream=\"2\"/></page></preview>",
       "1x4[]"},
      {"DeviceID written unsigned",
       "<preview><page PageNo=\"3\" WndCount=\"1\"><Monitor WndNo=\"255\" DeviceID=\"2147483647\"/></page></preview>",
       "3x1[255:2147483647/0/0]"},
      {"no root", "<page PageNo=\"1\" WndCount=\"4\"/>", ""},
      {"broken XML", "<preview><page PageNo=\"1\" WndCount=\"4\">", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pagesOf(CPreviewFile::parse(c.xml)), QLatin1String(c.expected));
  }
}

TEST_F(PreviewFileTest, AFileAboveOneMebibyteIsNotRead)
{
  const QString path = CPreviewFile::path(m_folder.path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<preview><page PageNo=\"0\" WndCount=\"4\">");
  const QByteArray monitor = "<Monitor WndNo=\"1\" DeviceID=\"5\"/>\n";
  // Each line is 34 bytes, so the loop stops just past ten mebibytes. Every entry is valid, which
  // leaves the size as the only reason to turn the file down.
  for (qint64 written = 0; written < 10 * 1024 * 1024; written += monitor.size())
    file.write(monitor);
  file.write("</page></preview>");
  // Closing writes out what QFile still buffers; the read below opens the file again by its path
  // and needs all of it.
  file.close();
  PreviewLayout layout;
  EXPECT_EQ(CPreviewFile::read(path, layout), XmlFileTooLarge);
  EXPECT_TRUE(layout.pages.isEmpty());
  // This call has no status to return, so an oversized file looks like an empty layout here, and
  // nothing is left to resume.
  EXPECT_TRUE(CGlobalData::readPreviewXml(m_folder.path()).pages.isEmpty());
  EXPECT_TRUE(CGlobalData::instance()->resumedPreviews().isEmpty());
}

TEST_F(PreviewFileTest, AMissingFileChangesNothing)
{
  PreviewLayout layout;
  // A missing file has a status of its own, apart from one that is too large, and the layout
  // version below again just comes back empty.
  EXPECT_EQ(CPreviewFile::read(CPreviewFile::path(m_folder.path()), layout), XmlFileMissing);
  EXPECT_TRUE(CGlobalData::readPreviewXml(m_folder.path()).pages.isEmpty());
}

}  // namespace
