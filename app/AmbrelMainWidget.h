// The operator's workspace after login: the tab bar, a stack that shows one
// function page at a time, the hidden status strip and the footer. It owns the
// list of functions the operator may open and the home page whose buttons open
// them; a tab dragged out of it opens its page in a further main window.
#pragma once

#include "TabInfo.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

class CBottomWidget;
class CHomeWidget;
class CMainTabBar;
class CSearchDeviceThread;
class QFrame;
class QLabel;
class QStackedLayout;

class CAmbrelMainWidget : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTabBarHeight = 70;
  static constexpr int kLanSearchMs = 4000;
  static constexpr int kBorderRadius = 5;
  static constexpr int kMaskRadius = 10;
  static constexpr int kLogoutSubType = 2;  // operation record "Logout"

  explicit CAmbrelMainWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  // Deletes the windows this one opened by drag-out.
  ~CAmbrelMainWidget() override;

  // The flags every main window is made with: frameless unless GUI/hasframe.
  static Qt::WindowFlags mainWindowFlags();

  // Enters a function; with addTab its tab and page are shown at once.
  void registerFunction(int functionId, const QString& name, const QIcon& icon, bool addTab, bool closable);
  // Enters a function that arrives with its page from another window.
  int addFunction(QWidget* page, const QString& name, const QIcon& icon, bool addTab, bool closable,
                  int functionId);

  CMainTabBar* tabBar() const { return m_tabBar; }
  CHomeWidget* homeWidget() const { return m_home; }
  QStackedLayout* pageStack() const { return m_stack; }
  CSearchDeviceThread* lanSearch() const { return m_lanSearch; }
  bool hasFunction(int functionId) const { return m_functions.contains(functionId); }
  sTabInfo functionInfo(int functionId) const { return m_functions.value(functionId); }
  QList<int> functionIds() const { return m_functions.keys(); }
  QList<CAmbrelMainWidget*> secondaryWindows() const;
  // The function whose page the stack shows, -1 when the page has none.
  int currentFunction() const;

public slots:
  void onSelectedFuction(int functionId);
  // Kind 0: a tab of this window was let go where no tab bar took it; kind 1:
  // a tab of another window was dropped on this window's tab bar.
  void onDropWidget(const sTabInfo& info, int kind);
  void onWidgetRemoved(int index);
  void OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason);
  // Opens the device configuration with the device selected.
  void onConfig(long device);
  // Command 0 closes every window of the program.
  void onCommand(int command);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildLayout();
  void fillFunctionTable();
  void addHomeFunction(int group, int functionId, const QString& name, const char* iconFile);
  void connectParts();
  void startLanSearch();
  // Shows the page in this window's stack and remembers whose page it is.
  void showPage(int functionId, QWidget* page);
  void putOnStack(int functionId, QWidget* page);
  void connectMonitorPage(int functionId, QWidget* page);
  // True when the tab bar has just freed this window's monitor pages itself,
  // having recorded them for the preview file first.
  bool monitorPagesFreedByTabBar() const;
  void updateMask();
  CAmbrelMainWidget* openSecondaryWindow();

  CMainTabBar* m_tabBar;                                // across the top
  QStackedLayout* m_stack;                              // the pages this window shows
  QMap<int, sTabInfo> m_functions;                      // what the operator may open, by id
  QList<QPointer<CAmbrelMainWidget>> m_secondaryWindows;  // opened by drag-out, owned
  CBottomWidget* m_statusStrip;                         // hidden
  CHomeWidget* m_home;                                  // the first page
  // Page -> function id of every page on the stack. The stack reports a page
  // that left only by its old index and renumbers the ones after it, so the
  // page itself is the key.
  QList<QPair<QPointer<QWidget>, int>> m_stackRecord;
  QFrame* m_top = nullptr;
  QLabel* m_licence = nullptr;
  CSearchDeviceThread* m_lanSearch = nullptr;
};
