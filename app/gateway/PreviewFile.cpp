/*
 * Turns preview.xml into a checked layout and builds the document again from the open pages and a
 * flat list of previews. Both parse and read end in layoutOf, which drops a page with bad numbers
 * whole and then filters the monitors of the pages it keeps. Both print and write start from
 * buildDocument, which does no such checks, so values out of range are only noticed at the next
 * reading.
 */
#include "PreviewFile.h"

#include <tinyxml2.h>

#include <climits>

namespace {

// A missing attribute or one that is not a decimal number counts as 0.
int intAttribute(const tinyxml2::XMLElement* element, const char* name)
{
  int value = 0;
  if (element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS)
    return 0;
  return value;
}

// DeviceID is written unsigned; only ids that fit a positive int are devices.
int deviceIdAttribute(const tinyxml2::XMLElement* element)
{
  unsigned value = 0;
  // A negative id stored as unsigned, such as 4294967295 for -1, is above INT_MAX and becomes 0,
  // which entryInRange then refuses.
  if (element->QueryUnsignedAttribute("DeviceID", &value) != tinyxml2::XML_SUCCESS || value > INT_MAX)
    return 0;
  return static_cast<int>(value);
}

bool pageInRange(int pageNo, int wndCount)
{
  // A missing PageNo reads as 0 and passes as page 0, while a missing WndCount reads as 0 and
  // drops the page.
  return pageNo >= 0 && pageNo < CPreviewFile::kPageCount && wndCount >= 1 &&
         wndCount <= CPreviewFile::kWindowsPerPage;
}

bool entryInRange(const PreviewEntry& entry, int pageNo)
{
  // Window numbers run on across the pages, so page 1 takes only 64 to 127; a monitor stored under
  // the wrong page is left out.
  const int first = pageNo * CPreviewFile::kWindowsPerPage;
  return entry.window >= first && entry.window < first + CPreviewFile::kWindowsPerPage && entry.deviceId > 0 &&
         entry.channel >= 0 && (entry.stream == 0 || entry.stream == 1);
}

PreviewEntry readEntry(const tinyxml2::XMLElement* monitor)
{
  PreviewEntry entry;
  entry.window = intAttribute(monitor, "WndNo");
  entry.deviceId = deviceIdAttribute(monitor);
  entry.channel = intAttribute(monitor, "Channel");
  entry.stream = intAttribute(monitor, "Stream");
  entry.record = intAttribute(monitor, "Record") != 0;
  entry.audio = intAttribute(monitor, "Audio") != 0;
  return entry;
}

void readEntries(const tinyxml2::XMLElement* pageElement, PreviewPage& page)
{
  for (const tinyxml2::XMLElement* monitor = pageElement->FirstChildElement("Monitor"); monitor;
       monitor = monitor->NextSiblingElement()) {
    const PreviewEntry entry = readEntry(monitor);
    if (entryInRange(entry, page.pageNo))
      page.entries.append(entry);
  }
}

void appendMonitor(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* page, const PreviewEntry& entry)
{
  tinyxml2::XMLElement* monitor = doc.NewElement("Monitor");
  monitor->SetAttribute("WndNo", entry.window);
  monitor->SetAttribute("DeviceID", static_cast<unsigned>(entry.deviceId));
  monitor->SetAttribute("Channel", entry.channel);
  monitor->SetAttribute("Stream", entry.stream);
  monitor->SetAttribute("Record", 0);
  monitor->SetAttribute("Audio", 0);
  // The element belongs to doc from NewElement on, so nothing here deletes it.
  page->InsertEndChild(monitor);
}

void buildDocument(tinyxml2::XMLDocument& doc, const bool pageOpen[CPreviewFile::kPageCount],
                   const int wndCount[CPreviewFile::kPageCount], const QList<PreviewEntry>& previews)
{
  CXmlFile::addDeclaration(doc);
  tinyxml2::XMLElement* root = doc.NewElement("preview");
  doc.InsertEndChild(root);
  for (int index = 0; index < CPreviewFile::kPageCount; ++index) {
    if (!pageOpen[index])
      continue;
    tinyxml2::XMLElement* page = doc.NewElement("page");
    page->SetAttribute("PageNo", index);
    page->SetAttribute("WndCount", wndCount[index]);
    page->SetAttribute("Detach", 0);
    page->SetAttribute("Actived", 0);
    root->InsertEndChild(page);
    // Window 130 goes to page 130 / 64 = 2. The test for negative numbers is needed because
    // integer division rounds toward zero: -5 / 64 is 0 and would put the preview on page 0.
    for (const PreviewEntry& entry : previews)
      if (entry.window >= 0 && entry.window / CPreviewFile::kWindowsPerPage == index)
        appendMonitor(doc, page, entry);
  }
}

PreviewLayout layoutOf(const tinyxml2::XMLDocument& doc)
{
  PreviewLayout layout;
  const tinyxml2::XMLElement* root = doc.FirstChildElement("preview");
  // Another root element gives an empty layout, and read still returns XmlFileOk for it.
  if (!root)
    return layout;
  for (const tinyxml2::XMLElement* pageElement = root->FirstChildElement("page"); pageElement;
       pageElement = pageElement->NextSiblingElement()) {
    PreviewPage page;
    page.pageNo = intAttribute(pageElement, "PageNo");
    page.wndCount = intAttribute(pageElement, "WndCount");
    if (!pageInRange(page.pageNo, page.wndCount))
      continue;
    readEntries(pageElement, page);
    layout.pages.append(page);
  }
  return layout;
}

}  // namespace

QString CPreviewFile::path(const QString& userFolder)
{
  return userFolder + QStringLiteral("/preview.xml");
}

PreviewLayout CPreviewFile::parse(const QByteArray& xml)
{
  tinyxml2::XMLDocument doc;
  // The caller gets the same empty layout for text that does not parse as for a document without
  // usable pages.
  if (CXmlFile::parse(xml, doc) != XmlFileOk)
    return PreviewLayout();
  return layoutOf(doc);
}

XmlFileResult CPreviewFile::read(const QString& filePath, PreviewLayout& layout)
{
  // Cleared before loading, so a failed read cannot leave the caller with the pages of an earlier
  // one.
  layout = PreviewLayout();
  tinyxml2::XMLDocument doc;
  const XmlFileResult result = CXmlFile::load(filePath, doc, kMaxFileBytes);
  if (result == XmlFileOk)
    layout = layoutOf(doc);
  return result;
}

QByteArray CPreviewFile::print(const bool pageOpen[kPageCount], const int wndCount[kPageCount],
                               const QList<PreviewEntry>& previews)
{
  tinyxml2::XMLDocument doc;
  buildDocument(doc, pageOpen, wndCount, previews);
  return CXmlFile::print(doc);
}

XmlFileResult CPreviewFile::write(const QString& filePath, const bool pageOpen[kPageCount],
                                  const int wndCount[kPageCount], const QList<PreviewEntry>& previews)
{
  tinyxml2::XMLDocument doc;
  buildDocument(doc, pageOpen, wndCount, previews);
  return CXmlFile::save(filePath, doc);
}
