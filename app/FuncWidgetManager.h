// The one maker of the main window's function pages: it builds each page the
// first time it is asked for and hands out the same page from then on, says
// which right of the logged-in user a function needs, keeps count of the four
// monitor pages in use and shows the capture dialog for captured pictures.
#pragma once

#include "gateway/FunctionId.h"
#include "gateway/UserRights.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>

class CCaptureDialog;
class QWidget;

class CFuncWidgetManager : public QObject {
  Q_OBJECT

public:
  static constexpr int kMonitorPages = 4;
  static constexpr int kWindowsPerPage = 64;
  static constexpr int kPlaybackFirstWindow = 256;

  static CFuncWidgetManager* instance();
  // Deletes the manager with its capture dialog and every page no window holds.
  static void release();

  // The function's page, built on first use; null for an id without a page.
  // Asking for a monitor page marks it in use.
  QWidget* getWidget(int functionId);
  // The page if it has been built; never builds one and marks nothing.
  QWidget* existingWidget(int functionId) const;
  // Whether the logged-in user may open the function (CUserRights decides).
  bool hasPower(int functionId) const;

  // The first free monitor page index (0..3), now in use; -1 when all four are
  // in use or count is not 1.
  int allocMonitorPage(int count);
  // For a monitor page id (2..5): the page is free again.
  void freeMonitorPage(int functionId);
  void setMonitorPageUsed(int index, bool used);
  bool isMonitorPageUsed(int index) const;

  static bool isMonitorPageId(int functionId);
  // Copies which monitor pages are in use, and their cell counts, into the
  // application data for the preview file. Every way a main window closes
  // and every restart calls it, so the file written at shutdown keeps them.
  void recordMonitorPages();

  CCaptureDialog* captureDialog() const { return m_captureDialog; }

public slots:
  // A picture the core wrote: shown to the operator, who keeps or discards it.
  // Pictures that arrive while the dialog is open wait for their turn.
  void onPictureCaptured(long device, int channel, int value, QString path);

private:
  struct PendingPicture {
    long device;
    int channel;
    int value;
    QString path;
  };

  CFuncWidgetManager();
  ~CFuncWidgetManager() override;

  QWidget* buildPage(int functionId);
  void showPicture(const PendingPicture& picture);
  void deleteUnheldPages();

  std::map<int, QPointer<QWidget>> m_pages;   // function id -> its page, once built
  CCaptureDialog* m_captureDialog = nullptr;  // the one capture dialog, owned
  bool m_monitorPageUsed[kMonitorPages] = {false, false, false, false};
  QList<PendingPicture> m_pendingPictures;    // pictures waiting for the dialog
  bool m_showingPictures = false;             // the dialog runs for a picture

  static CFuncWidgetManager* s_instance;
};
