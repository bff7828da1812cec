// The strip across the top of a main window: the logo, one tab per open
// function (those that do not fit wait in a menu), the update, skin and about
// buttons and the window buttons. A tab dragged off it opens its function in
// a new main window; a tab of another window dropped on it moves there.
#pragma once

#include "ProgramRestart.h"
#include "TabInfo.h"
#include "widgets/TitleBar.h"

#include <QList>
#include <QMap>

class CMainTab;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QSignalMapper;
class QToolButton;

class CMainTabBar : public CTitleBar {
  Q_OBJECT

public:
  static constexpr int kTabWidth = 100;       // what a tab counts in the row
  static constexpr int kReservedWidth = 620;  // logo, buttons and margins
  static constexpr int kRestartExitCode = CProgramRestart::kExitCode;

  explicit CMainTabBar(QWidget* host);

  // Makes the tab current and says so as the operator's choice would.
  bool selectTab(int functionId);
  // Takes the function's tab off the bar; with freeMonitorPage its monitor
  // page can be handed out again.
  void removeTab(int functionId, bool freeMonitorPage);
  bool hasTab(int functionId) const;

  bool dropTaken() const { return m_dropTaken; }
  int usedWidth() const { return m_usedWidth; }
  // Room for tabs: the bar's width less what the rest of the row needs.
  int tabRoom() const { return width() - kReservedWidth; }
  CMainTab* tab(int functionId) const { return m_tabs.value(functionId); }
  QList<CMainTab*> shownTabs() const { return m_shown; }
  QList<CMainTab*> overflowTabs() const { return m_overflow; }
  QButtonGroup* buttonGroup() const { return m_group; }
  QToolButton* overflowButton() const { return m_overflowButton; }
  QToolButton* skinButton() const { return m_skinButton; }
  QToolButton* updateButton() const { return m_updateButton; }
  QToolButton* aboutButton() const { return m_aboutButton; }
  // The two menus as they open; built on each opening.
  QMenu* buildOverflowMenu();
  QMenu* buildSkinMenu();

signals:
  void dropWidget(const sTabInfo& info, int kind);
  void selectedFunction(int functionId);
  void tabIsEmpty();
  void updateApp();
  void appUpdate(bool available);

public slots:
  int addTab(const QString& name, const QIcon& icon, bool closable, QWidget* page, int functionId);
  int addTab(const QString& name, const QIcon& icon, bool closable, QWidget* page);
  int addTab(const QString& name, const QIcon& icon, bool closable);
  int addTab(const QString& name, const QIcon& icon);
  int addTab(const QString& name);
  void setCurrentIndex(int functionId);
  void onClosed(QToolButton* tabButton);
  void onClose() override;
  void onMaxNormal(bool maximize) override;
  void onMaxNormal() { CTitleBar::onMaxNormal(); }
  void onMinimal() override;
  void onShowHidenTab();
  void onSkin();
  void onSelectSkin(const QString& skin);
  void onUpdate();
  void onAbout();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildRow();
  QToolButton* makeIconButton(const char* objectName, const QString& image, const QSize& size,
                              const QSize& iconSize);
  void setTexts();
  void insertIntoRow(CMainTab* tab);
  void showFirst(CMainTab* tab);
  void hideLastShown();
  void fitTabs();
  void updateOverflowButton();
  bool askRestart() const;

  int m_tabCounter = 0;                  // numbers a tab added without an id
  QButtonGroup* m_group;                 // the tab buttons, each under its function id
  QHBoxLayout* m_row;                    // logo, tabs, spacer and the buttons
  QWidget* m_spacer;                     // keeps the buttons at the right
  QMap<int, CMainTab*> m_tabs;           // by function id
  int m_usedWidth = 0;                   // kTabWidth per tab counted as shown
  QList<CMainTab*> m_shown;              // in the order of the row, Home first
  QList<CMainTab*> m_overflow;           // hidden for want of room, newest last
  bool m_dropTaken = false;              // a tab of another bar was dropped here
  QToolButton* m_overflowButton;         // opens the menu of the hidden tabs
  QSignalMapper* m_mapper;               // overflow entries by id, skin entries by name
  QFrame* m_logo = nullptr;
  QToolButton* m_updateButton = nullptr;
  QToolButton* m_skinButton = nullptr;
  QToolButton* m_aboutButton = nullptr;  // only with a version file
};
