// The GUI's application-wide state that belongs to no page: the alarm sound
// folder, which device channel plays in which window (to reopen previews after
// a reconnect or a restart), a record per device, the talk device and the
// monitor pages' layout for the preview file. GUI thread only.
#pragma once

#include "DeviceState.h"
#include "PreviewEntry.h"
#include "PreviewFile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>

class CGlobalData : public QObject {
  Q_OBJECT
public:
  static constexpr int kMonitorPages = CPreviewFile::kPageCount;

  static CGlobalData* instance();
  // Deletes the object; nothing in the program calls it (tests do).
  static void release();

  QString soundDir() const { return m_soundDir; }
  void setSoundDir(const QString& folder) { m_soundDir = folder; }
  bool resumePreview() const { return m_resumePreview; }
  void setResumePreview(bool resume) { m_resumePreview = resume; }

  // index 0..3 for the monitor pages of function ids 2..5; others are ignored.
  void setMonitorPageOpen(int index, bool open);
  bool monitorPageOpen(int index) const;
  void setMonitorPageWndCount(int index, int count);
  int monitorPageWndCount(int index) const;

  long talkDevice() const { return m_talkDevice; }
  void setTalkDevice(long device) { m_talkDevice = device; }

  void addPreview(int deviceId, int channel, int window, int stream, bool record, bool audio);
  void removePreviewByWnd(int window);
  void removePreview(int deviceId, int channel);
  QList<PreviewEntry> previews() const { return m_previews; }

  // The first resumed entry of the device channel: its window and stream,
  // and the entry is gone. False (outputs untouched) without one.
  bool takeResumePreview(int deviceId, int channel, int& window, int& stream);
  QList<PreviewEntry> resumedPreviews() const { return m_resumed; }

  void addClosedPreview(const PreviewEntry& entry);
  // The first closed entry of the device channel, left in the list.
  bool findClosedPreview(int deviceId, int channel, int& window, int& stream) const;
  void removeClosedPreview(int deviceId, int channel);

  // Keeps the first record stored for a device; false when one was there.
  bool insertDeviceState(const DeviceState& state);
  void removeDeviceState(long deviceId);
  // The device's record, or null; valid until it is removed.
  DeviceState* deviceState(long deviceId);

  // Reads userFolder's preview file, appends its previews to the resumed
  // ones and returns its checked pages for start-up to open.
  static PreviewLayout readPreviewXml(const QString& userFolder);
  // Writes the pages marked open and the open previews on them.
  static XmlFileResult writePreviewXml(const QString& userFolder);
  // The same into the local folder of user, when user resumes the previews
  // at the next start (Monitor/ResumePreview); nothing otherwise.
  static void writeResumedPreviews(const QString& user);

private:
  CGlobalData() = default;
  static bool validPage(int index) { return index >= 0 && index < kMonitorPages; }

  QString m_soundDir;                       // program dir + "/sound/" + language + "/"
  bool m_resumePreview = false;             // Monitor/ResumePreview as read at start-up
  bool m_pageOpen[kMonitorPages] = {};      // monitor page in use, by index
  int m_pageWndCount[kMonitorPages] = {};   // its number of video cells
  QList<PreviewEntry> m_previews;           // open previews, one per playing window
  QList<PreviewEntry> m_resumed;            // from the preview file, not yet reopened
  std::map<long, DeviceState> m_devices;    // per-device records by id
  long m_talkDevice = -1;                   // device of the running two-way talk, -1 none
  QList<PreviewEntry> m_closed;             // closed by a disconnect, reopened on reconnect

  static CGlobalData* s_instance;
};
