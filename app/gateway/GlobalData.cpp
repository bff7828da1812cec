/*
 * Holds the preview lists and device records that the GUI's pages share, and moves previews to and
 * from the preview file. A preview can sit in three lists: the open ones, which writePreviewXml
 * saves; the ones readPreviewXml brought back, which takeResumePreview hands out once each; and
 * the closed ones, which stay until removeClosedPreview drops them. The static file methods work
 * on the one object that instance() creates on first use.
 */
#include "GlobalData.h"

#include "AppSettings.h"
#include "common/UserFolder.h"

CGlobalData* CGlobalData::s_instance = nullptr;

CGlobalData* CGlobalData::instance()
{
  if (!s_instance)
    s_instance = new CGlobalData;
  return s_instance;
}

void CGlobalData::release()
{
  // The pointer is cleared after the delete, so the next instance() builds a fresh object with
  // empty lists.
  delete s_instance;
  s_instance = nullptr;
}

void CGlobalData::setMonitorPageOpen(int index, bool open)
{
  // With four pages, index 4 or -1 changes nothing here and reads back as false.
  if (validPage(index))
    m_pageOpen[index] = open;
}

bool CGlobalData::monitorPageOpen(int index) const
{
  return validPage(index) && m_pageOpen[index];
}

void CGlobalData::setMonitorPageWndCount(int index, int count)
{
  if (validPage(index))
    m_pageWndCount[index] = count;
}

int CGlobalData::monitorPageWndCount(int index) const
{
  return validPage(index) ? m_pageWndCount[index] : 0;
}

void CGlobalData::addPreview(int deviceId, int channel, int window, int stream, bool record, bool audio)
{
  m_previews.append(PreviewEntry{deviceId, channel, window, stream, record, audio});
}

void CGlobalData::removePreviewByWnd(int window)
{
  m_previews.removeIf([window](const PreviewEntry& e) { return e.window == window; });
}

void CGlobalData::removePreview(int deviceId, int channel)
{
  m_previews.removeIf([=](const PreviewEntry& e) { return e.deviceId == deviceId && e.channel == channel; });
}

bool CGlobalData::takeResumePreview(int deviceId, int channel, int& window, int& stream)
{
  for (qsizetype i = 0; i < m_resumed.size(); ++i) {
    const PreviewEntry& entry = m_resumed[i];
    if (entry.deviceId == deviceId && entry.channel == channel) {
      // entry is a reference into the list, so its values are copied out before removeAt destroys
      // it.
      window = entry.window;
      stream = entry.stream;
      m_resumed.removeAt(i);
      return true;
    }
  }
  return false;
}

void CGlobalData::addClosedPreview(const PreviewEntry& entry)
{
  m_closed.append(entry);
}

bool CGlobalData::findClosedPreview(int deviceId, int channel, int& window, int& stream) const
{
  for (const PreviewEntry& entry : m_closed) {
    if (entry.deviceId == deviceId && entry.channel == channel) {
      window = entry.window;
      stream = entry.stream;
      return true;
    }
  }
  return false;
}

void CGlobalData::removeClosedPreview(int deviceId, int channel)
{
  m_closed.removeIf([=](const PreviewEntry& e) { return e.deviceId == deviceId && e.channel == channel; });
}

bool CGlobalData::insertDeviceState(const DeviceState& state)
{
  // emplace leaves an existing record untouched, so a changed state needs removeDeviceState first.
  return m_devices.emplace(state.deviceId, state).second;
}

void CGlobalData::removeDeviceState(long deviceId)
{
  m_devices.erase(deviceId);
}

DeviceState* CGlobalData::deviceState(long deviceId)
{
  const auto found = m_devices.find(deviceId);
  // The pointer leads into the map node, which stays put while other devices come and go.
  return found == m_devices.end() ? nullptr : &found->second;
}

PreviewLayout CGlobalData::readPreviewXml(const QString& userFolder)
{
  PreviewLayout layout;
  CPreviewFile::read(CPreviewFile::path(userFolder), layout);
  CGlobalData* data = instance();
  // Reading twice without taking entries in between would queue each preview twice.
  for (const PreviewPage& page : std::as_const(layout.pages))
    data->m_resumed.append(page.entries);
  return layout;
}

void CGlobalData::writeResumedPreviews(const QString& user)
{
  if (user.isEmpty() || !userResumePreview(user))
    return;
  const QString folder = CUserFolder::Path(user, CUserFolder::LocalAccount);
  if (!folder.isEmpty())
    writePreviewXml(folder);
}

XmlFileResult CGlobalData::writePreviewXml(const QString& userFolder)
{
  const CGlobalData* data = instance();
  return CPreviewFile::write(CPreviewFile::path(userFolder), data->m_pageOpen, data->m_pageWndCount,
                             data->m_previews);
}
