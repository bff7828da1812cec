/*
 * Manages the function tabs in the main window's title bar, along with its overflow, update, skin
 * and about buttons. Each tab in m_tabs is in exactly one of two lists: m_shown, or m_overflow
 * when there was no room for it. Adding, selecting, removing and resizing move tabs between the
 * lists, with m_usedWidth, counted in steps of kTabWidth, compared against tabRoom(). User choices
 * leave as selectedFunction with the function id, and tabs dragged out of or onto the bar leave as
 * dropWidget for the receiver to act on.
 */
#include "MainTabBar.h"

#include "AboutDialog.h"
#include "FuncWidgetManager.h"
#include "MainTab.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSignalMapper>
#include <QToolButton>


namespace MainTabBarFile {

// A tab stays right of the logo, Home first and each new closable tab right
// of it; the row's first slot is the logo.
int rowSlotFor(const CMainTab* tab)
{
  return tab->tabInfo().closable ? 2 : 1;
}

}  // namespace MainTabBarFile

CMainTabBar::CMainTabBar(QWidget* host)
    : CTitleBar(host)
    , m_group(new QButtonGroup(this))
    , m_row(new QHBoxLayout(this))
    , m_spacer(new QWidget(this))
    , m_overflowButton(nullptr)
    , m_mapper(new QSignalMapper(this))
{
  setSkin(skinPath());
  setObjectName(QStringLiteral("MainTabBar"));
  setAcceptDrops(true);
  m_group->setExclusive(true);
  buildRow();
  // These three buttons are not placed in m_row, so they are raised to stay on top of the row's
  // widgets.
  for (QToolButton* button : {minimizeButton(), maximizeButton(), closeButton()}) {
    button->setIconSize(QSize(18, 18));
    button->raise();
  }
  setTexts();

  // idClicked follows a click but not setChecked(), so setCurrentIndex can check a tab without
  // announcing it; code that wants listeners to know emits selectedFunction itself.
  connect(m_group, &QButtonGroup::idClicked, this, &CMainTabBar::selectedFunction);
  connect(m_overflowButton, &QToolButton::clicked, this, &CMainTabBar::onShowHidenTab);
  // Slots run in the order they were connected: a tab chosen from the overflow menu is back in the
  // row before listeners hear of it.
  connect(m_mapper, &QSignalMapper::mappedInt, this, &CMainTabBar::setCurrentIndex);
  connect(m_mapper, &QSignalMapper::mappedInt, this, &CMainTabBar::selectedFunction);
  connect(m_mapper, &QSignalMapper::mappedString, this, &CMainTabBar::onSelectSkin);
  connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::updateApp);
  connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::onUpdate);
  connect(m_skinButton, &QToolButton::clicked, this, &CMainTabBar::onSkin);
  if (m_aboutButton)
    connect(m_aboutButton, &QToolButton::clicked, this, &CMainTabBar::onAbout);
  connect(CAppVersionInfo::instance(), &CAppVersionInfo::appUpdated, m_updateButton, &QToolButton::setVisible);
}

QToolButton* CMainTabBar::makeIconButton(const char* objectName, const QString& image, const QSize& size,
                                         const QSize& iconSize)
{
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(objectName));
  button->setFixedSize(size);
  button->setIcon(skinIcon(image));
  button->setIconSize(iconSize);
  return button;
}

void CMainTabBar::buildRow()
{
  m_row->setContentsMargins(0, 5, 90, 0);
  m_row->setSpacing(0);

  const QPixmap logo = skinPixmap(QStringLiteral("/logos/logo_top_main.png"));
  auto* logoFrame = new QLabel(this);
  logoFrame->setPixmap(logo);
  // The pixmap's size is in device pixels, the label's is not: a logo 200 pixels wide at a ratio
  // of 2 gets a label 100 wide.
  logoFrame->setFixedSize(logo.size() / qMax(1.0, logo.devicePixelRatio()));
  if (logo.hasAlphaChannel())
    logoFrame->setMask(logo.mask());
  m_logo = logoFrame;
  m_row->addWidget(m_logo);

  // The spacer takes all free width, holding the tabs in front of it to the left and the buttons
  // after it to the right.
  m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_row->addWidget(m_spacer);

  m_overflowButton = makeIconButton("BtnHidenTabs", QStringLiteral("/buttons/arrowdown.png"), QSize(20, 40),
                                    QSize(20, 20));
  m_overflowButton->hide();
  m_row->addWidget(m_overflowButton);

  m_updateButton = makeIconButton("BtnUpdate", QStringLiteral("/buttons/update.png"), QSize(22, 22), QSize(20, 20));
  m_updateButton->hide();
  m_row->addWidget(m_updateButton);

  auto* gap = new QFrame(this);
  gap->setFixedSize(15, 20);
  m_row->addWidget(gap);

  m_skinButton = makeIconButton("BtnSkin", QStringLiteral("/buttons/skin.png"), QSize(20, 20), QSize(18, 18));
  m_skinButton->setVisible(settingShowTheme());
  m_row->addWidget(m_skinButton);

  // Without a version file m_aboutButton stays null, hence the checks before each later use.
  if (CAppVersionInfo::instance()->versionFileExists()) {
    m_aboutButton = new QToolButton(this);
    m_aboutButton->setObjectName(QStringLiteral("BtnAbout"));
    m_row->addWidget(m_aboutButton);
  }
}

void CMainTabBar::setTexts()
{
  m_overflowButton->setToolTip(tr("More tabs"));
  m_overflowButton->setAccessibleName(tr("More tabs"));
  m_updateButton->setToolTip(tr("Application of a new version is released, click to download"));
  m_updateButton->setAccessibleName(tr("Update"));
  m_skinButton->setToolTip(tr("Change skin"));
  m_skinButton->setAccessibleName(tr("Change skin"));
  if (m_aboutButton)
    m_aboutButton->setText(tr("About"));
  for (CMainTab* tab : std::as_const(m_tabs)) {
    if (tab->tabInfo().closable)
      tab->setToolTip(tr("Drag Out of the window"));
  }
}

int CMainTabBar::addTab(const QString& name, const QIcon& icon, bool closable, QWidget* page, int functionId)
{
  if (functionId == -1)
    functionId = m_tabCounter++;
  // An id that already has a tab keeps that tab, with its name, icon and page; the call then
  // merely makes it current.
  if (!m_tabs.contains(functionId)) {
    auto* tab = new CMainTab(this);
    connect(tab, &CMainTab::dropWidget, this, &CMainTabBar::dropWidget);
    connect(tab, &CMainTab::closed, this, &CMainTabBar::onClosed);
    tab->setTabInfo(sTabInfo{functionId, name, icon, closable, page});
    if (closable)
      tab->setToolTip(tr("Drag Out of the window"));
    tab->show();
    // The group's button id is the function id, which is what lets idClicked and m_group->id()
    // yield function ids directly.
    m_group->addButton(tab->tabButton(), functionId);
    m_tabs.insert(functionId, tab);
    insertIntoRow(tab);
    // While there is room, or before the bar is visible, the tab adds to the used width; fitTabs
    // trims any excess on a resize. Otherwise it takes the place of the last shown tab and the
    // width stays the same. If a tab were 100 wide and the room 250, a used width of 200 would
    // still admit one, giving 300, and the next would push one out.
    if (m_usedWidth < tabRoom() || !isVisible())
      m_usedWidth += kTabWidth;
    else if (!m_shown.isEmpty())
      hideLastShown();
    // Inserted after the hiding above, so the new tab cannot be the one hidden. Closable tabs go
    // behind the first one; the minimum keeps the index valid when the list is empty.
    m_shown.insert(qMin(closable ? 1 : 0, int(m_shown.size())), tab);
  }
  setCurrentIndex(functionId);
  updateOverflowButton();
  return functionId;
}

int CMainTabBar::addTab(const QString& name, const QIcon& icon, bool closable, QWidget* page)
{
  return addTab(name, icon, closable, page, -1);
}

// Without a page, a drag of the tab shows its icon instead of a picture of the window.
int CMainTabBar::addTab(const QString& name, const QIcon& icon, bool closable)
{
  return addTab(name, icon, closable, nullptr, -1);
}

int CMainTabBar::addTab(const QString& name, const QIcon& icon)
{
  return addTab(name, icon, false, nullptr, -1);
}

int CMainTabBar::addTab(const QString& name)
{
  return addTab(name, QIcon(), false, nullptr, -1);
}

void CMainTabBar::insertIntoRow(CMainTab* tab)
{
  // An overflow tab is hidden but still in the row, so it is taken out first and the slots below
  // are counted without it.
  m_row->removeWidget(tab);
  // Without Home in front, a closable tab still lands right of the logo.
  const bool homeInFront = m_row->count() > 1 && qobject_cast<CMainTab*>(m_row->itemAt(1)->widget());
  m_row->insertWidget(homeInFront ? MainTabBarFile::rowSlotFor(tab) : 1, tab);
}

// Brings a tab back from the overflow as the last shown one; in the row it
// goes right after the shown tabs, so the row keeps the shown list's order.
void CMainTabBar::showFirst(CMainTab* tab)
{
  m_overflow.removeOne(tab);
  m_row->removeWidget(tab);
  // Looked up after the removal, which may shift the indexes. With no tab shown this is the logo's
  // slot 0, and the tab lands in slot 1.
  const int after = m_shown.isEmpty() ? 0 : m_row->indexOf(m_shown.last());
  m_row->insertWidget(after + 1, tab);
  tab->show();
  m_shown.append(tab);
}

// Needs at least one shown tab, which each caller checks. The tab joins the end of the overflow,
// from where showFirst is given the last one, so the most recently hidden tab returns first.
// Adjusting m_usedWidth is left to the caller.
void CMainTabBar::hideLastShown()
{
  CMainTab* last = m_shown.takeLast();
  last->hide();
  m_overflow.append(last);
}

void CMainTabBar::setCurrentIndex(int functionId)
{
  CMainTab* tab = m_tabs.value(functionId);
  if (!tab)
    return;
  // An overflow tab trades places with the last shown one, so the number of shown tabs and the
  // used width do not change.
  if (m_overflow.contains(tab)) {
    insertIntoRow(tab);
    tab->show();
    m_overflow.removeOne(tab);
    m_shown.insert(qMin(tab->tabInfo().closable ? 1 : 0, int(m_shown.size())), tab);
    // The tab itself stays, even when the row has room for it alone.
    if (m_shown.size() > 1)
      hideLastShown();
  }
  tab->tabButton()->setChecked(true);
  updateOverflowButton();
}

bool CMainTabBar::selectTab(int functionId)
{
  setCurrentIndex(functionId);
  emit selectedFunction(functionId);
  return true;
}

bool CMainTabBar::hasTab(int functionId) const
{
  return m_tabs.contains(functionId);
}

void CMainTabBar::removeTab(int functionId, bool freeMonitorPage)
{
  if (freeMonitorPage)
    CFuncWidgetManager::instance()->freeMonitorPage(functionId);
  CMainTab* tab = m_tabs.take(functionId);
  if (tab) {
    tab->hide();
    m_group->removeButton(tab->tabButton());
    // If a shown tab goes, one from the overflow fills the gap and the used width stays; only with
    // an empty overflow does it shrink. A tab in the overflow was not counted in that width.
    if (m_shown.removeOne(tab)) {
      if (!m_overflow.isEmpty())
        showFirst(m_overflow.last());
      else
        m_usedWidth -= kTabWidth;
    } else {
      m_overflow.removeOne(tab);
    }
    // The tab may be inside its own drag handling, which still emits.
    tab->deleteLater();
    if (m_tabs.isEmpty()) {
      emit tabIsEmpty();
    } else if (!m_shown.isEmpty()) {
      // The first shown tab becomes current whichever tab was removed, and listeners are told
      // because setCurrentIndex does not emit.
      const int first = m_shown.first()->tabInfo().functionId;
      setCurrentIndex(first);
      emit selectedFunction(first);
    }
  }
  updateOverflowButton();
}

void CMainTabBar::onClosed(QToolButton* tabButton)
{
  if (tabButton)
    removeTab(m_group->id(tabButton), true);
}

// A tab is added while the used width is below the room, so the last shown
// tab may reach past it; a resize keeps that tab, or the row would show a
// tab fewer after any resize than adding the same tabs gave.
void CMainTabBar::fitTabs()
{
  // With tabs 100 wide and 300 used, a room of 250 hides nothing, as 200 is below 250; a room of
  // 200 hides one and leaves 200 used. The second loop stops once the used width reaches the room,
  // so it never brings back more than the first would allow.
  while (m_usedWidth - kTabWidth >= tabRoom() && !m_shown.isEmpty()) {
    hideLastShown();
    m_usedWidth -= kTabWidth;
  }
  while (m_usedWidth < tabRoom() && !m_overflow.isEmpty()) {
    showFirst(m_overflow.last());
    m_usedWidth += kTabWidth;
  }
}

void CMainTabBar::updateOverflowButton()
{
  m_overflowButton->setVisible(!m_overflow.isEmpty());
}

void CMainTabBar::resizeEvent(QResizeEvent* event)
{
  fitTabs();
  updateOverflowButton();
  CTitleBar::resizeEvent(event);
}

QMenu* CMainTabBar::buildOverflowMenu()
{
  auto* menu = new QMenu(this);
  for (CMainTab* tab : std::as_const(m_overflow)) {
    const sTabInfo info = tab->tabInfo();
    QAction* entry = menu->addAction(info.icon, info.name);
    // Function entries are mapped to an int and skin entries to a string, so one mapper serves
    // both menus and each choice arrives through its own signal.
    m_mapper->setMapping(entry, info.functionId);
    connect(entry, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
  }
  return menu;
}

void CMainTabBar::onShowHidenTab()
{
  QMenu* menu = buildOverflowMenu();
  const QPoint at = m_overflowButton->mapToGlobal(m_overflowButton->rect().bottomLeft()) - QPoint(40, 0);
  menu->exec(at);
  menu->deleteLater();
}

QMenu* CMainTabBar::buildSkinMenu()
{
  auto* menu = new QMenu(this);
  const QString current = settingTheme();
  for (const QString& skin : skinNames()) {
    QAction* entry = menu->addAction(tr(skin.toUtf8().constData()));
    if (skin == current) {
      entry->setCheckable(true);
      entry->setChecked(true);
    }
    // Maps the untranslated folder name, since that is what the setting stores; the translated
    // text is for display only.
    m_mapper->setMapping(entry, skin);
    connect(entry, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
  }
  return menu;
}

void CMainTabBar::onSkin()
{
  QMenu* menu = buildSkinMenu();
  menu->exec(QCursor::pos());
  menu->deleteLater();
}

void CMainTabBar::onSelectSkin(const QString& skin)
{
  // Only a skin folder's own name becomes the setting.
  if (skin == settingTheme() || !isBareThemeName(skin))
    return;
  // Saved before the question, so the new skin stays chosen even if the operator declines the
  // restart.
  setSettingTheme(skin);
  if (!askRestart())
    return;
  CProgramRestart::request();
}

bool CMainTabBar::askRestart() const
{
  const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                           tr("Do you want to restart this application immediately?"),
                                           tr("Yes"), tr("No"));
  return answer == 0;
}

void CMainTabBar::onMinimal()
{
  if (m_host)
    m_host->showMinimized();
}

void CMainTabBar::onMaxNormal(bool)
{
  if (m_host) {
    // Until it is flipped below, m_maximized holds the state being left, so the icon picked is the
    // one for the opposite action.
    if (m_maximized)
      m_host->showNormal();
    else
      m_host->showMaximized();
  }
  m_maxButton->setIcon(skinIcon(m_maximized ? QStringLiteral("/buttons/sys_max.png")
                                            : QStringLiteral("/buttons/sys_normal.png")));
  m_maximized = !m_maximized;
  m_maxButton->setChecked(m_maximized);
  setButtonTexts();
}

void CMainTabBar::onClose()
{
  CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  // Must come before the loop, because freeing the pages clears the very marks this records. The
  // loop frees just the pages of this bar's own tabs.
  pages->recordMonitorPages();
  for (QAbstractButton* button : m_group->buttons())
    pages->freeMonitorPage(m_group->id(button));
  if (m_host)
    m_host->close();
  close();
}

void CMainTabBar::onUpdate()
{
  CAppVersionInfo::instance()->startUpdater();
}

void CMainTabBar::onAbout()
{
  CAboutDialog dialog(window());
  dialog.exec();
}

void CMainTabBar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, skinColor(SkinMainTitleBackBegin));
  gradient.setColorAt(1, skinColor(SkinMainTitleBackEnd));
  painter.fillRect(rect(), gradient);
}

void CMainTabBar::dragEnterEvent(QDragEnterEvent* event)
{
  // A tab's drag has the tab as its source, not the bar, so it passes this test even over its own
  // bar; dropEvent sorts the cases out.
  if (event->source() != this)
    event->accept();
}

void CMainTabBar::dragMoveEvent(QDragMoveEvent* event)
{
  if (event->source() != this)
    event->accept();
}

void CMainTabBar::dropEvent(QDropEvent* event)
{
  QObject* source = event->source();
  if (source == this) {
    event->ignore();
    return;
  }
  auto* tab = qobject_cast<CMainTab*>(source);
  if (!tab) {
    // From another program, or a drag of this one that is not a tab.
    event->accept();
    return;
  }
  if (tab->parent() == this) {
    // A link tells startDrag that the tab stays where it is. A plain move would make it close the
    // tab and offer its page as dropped outside.
    event->setDropAction(Qt::LinkAction);
    event->accept();
    return;
  }
  event->setDropAction(Qt::TargetMoveAction);
  m_dropTaken = true;
  // Kind 1 marks a drop on a bar, while the tab itself emits 0 when no bar took it. The info is a
  // copy, so it remains valid even if the tab leaves its old bar.
  emit dropWidget(tab->tabInfo(), 1);
  event->accept();
}

void CMainTabBar::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::LanguageChange)
    setTexts();
  CTitleBar::changeEvent(event);
}
