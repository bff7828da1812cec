// The one maker of the main window's function pages: it builds each page the
// first time it is asked for and hands out the same page from then on, says
// which right of the logged-in user a function needs, keeps count of the four
// monitor pages in use and shows the capture dialog for captured pictures.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>

class CCaptureDialog;
class QWidget;

// The ids of the main window's functions; the pages of ids without a name
// here (18 to 34 among them) do not exist.
enum FunctionId {
  FuncHome = 0,           // each main window's own home page
  FuncMonitor = 1,        // the home page's button for the first free monitor page
  FuncMonitorPage1 = 2,   // monitor pages 1 to 4: ids 2 to 5
  FuncMonitorPage2 = 3,
  FuncMonitorPage3 = 4,
  FuncMonitorPage4 = 5,
  FuncDeviceManager = 6,
  FuncPlayback = 7,
  FuncRecordSettings = 8,
  FuncLog = 9,
  FuncTourConfig = 10,
  FuncSystemConfig = 11,
  FuncAlarmInfo = 12,
  FuncDeviceConfig = 13,
  FuncAlarmConfig = 14,
  FuncUserManager = 15,
  FuncMap = 16,
  FuncMyCloud = 17,
  FuncDesktopTip = 35,
  FuncBackup = 36,
  FuncDecoder = 37,
  FuncBatchUpgrade = 38
};

// Bit numbers of a user's right mask; the names are the rows of the rights dialog.
enum UserRight {
  RightNone = -1,         // the function needs no right bit
  RightMonitorProj = 0,
  RightPlayback = 1,
  RightPTZ = 2,
  RightDeviceConfig = 3,
  RightDeviceManger = 4,
  RightClientLog = 5,
  RightAlarmConfig = 6,
  RightEmap = 7,
  RightClientConfig = 8,
  RightRecord = 9
};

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
  // Whether the logged-in user may open the function.
  bool hasPower(int functionId) const;
  // The right bit a function asks for, RightNone when it asks none.
  static UserRight requiredRight(int functionId);
  // Whether the logged-in user is the user store's built-in administrator.
  static bool isAdministrator();
  static bool isLocalAccount();

  // The first free monitor page index (0..3), now in use; -1 when all four are
  // in use or count is not 1.
  int allocMonitorPage(int count);
  // For a monitor page id (2..5): the page is free again.
  void freeMonitorPage(int functionId);
  void setMonitorPageUsed(int index, bool used);
  bool isMonitorPageUsed(int index) const;

  static bool isMonitorPageId(int functionId);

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
