// What a screen reader meets on every page over the real core and the device
// emulator: each control the operator can use is in the accessibility tree
// (also the buttons inside table cells) and has a name there (a label beside
// a field names it), alike controls of a page are told apart by their names,
// and Tab walks a page without being held by any control.
#include "FuncWidgetManager.h"

#include "GatewayTestSupport.h"
#include "HomeWidget.h"
#include "management/DeviceEditDlg.h"
#include "widgets/ModelManager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace accessible_names_test {

// A widget the operator works with, as a screen reader lists it: not a part
// of another control (the line edit of a combo or spin box, a scroll bar, the
// scroll buttons of a tab bar, a header).
bool isControl(const QWidget* widget)
{
  const QWidget* parent = widget->parentWidget();
  for (const QWidget* up = parent; up; up = up->parentWidget())
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
        qobject_cast<const QTabBar*>(up) || qobject_cast<const QScrollBar*>(up))
      return false;
  if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QHeaderView*>(widget))
    return false;
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Inside a table or list: one of many rows' widgets, told apart by their row.
bool inItemView(const QWidget* widget)
{
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(up))
      return true;
  return false;
}

QString accessibleName(QWidget* widget)
{
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name).trimmed() : QString();
}

QString describe(const QWidget* widget)
{
  return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// Every object the accessibility tree holds below face, walked child by
// child as a screen reader walks it.
void walkTree(QAccessibleInterface* face, QSet<QObject*>& reached, int depth = 0)
{
  if (!face || depth > 64)
    return;
  if (QObject* object = face->object())
    reached.insert(object);
  for (int i = 0; i < face->childCount(); ++i)
    walkTree(face->child(i), reached, depth + 1);
}

// The interface below face that stands for object, and the way down to it.
QList<QAccessibleInterface*> pathTo(QAccessibleInterface* face, const QObject* object, int depth = 0)
{
  if (!face || depth > 64)
    return {};
  if (face->object() == object)
    return {face};
  for (int i = 0; i < face->childCount(); ++i) {
    QList<QAccessibleInterface*> below = pathTo(face->child(i), object, depth + 1);
    if (!below.isEmpty()) {
      below.prepend(face);
      return below;
    }
  }
  return {};
}

// The controls of a shown page, in the order the page holds them.
QList<QWidget*> shownControls(QWidget* page)
{
  QList<QWidget*> controls;
  for (QWidget* widget : page->findChildren<QWidget*>())
    if (widget->isVisible() && !widget->isWindow() && isControl(widget))
      controls.append(widget);
  return controls;
}

class CAccessibleNamesTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    CModelManager::instance();
    // Rows in the tables and channels in the trees, so that their cell
    // widgets are walked too.
    const int camera = addEmulatedDevice(kCamera);
    const int recorder = addEmulatedDevice(kRecorder);
    ASSERT_TRUE(waitLoggedIn(camera));
    ASSERT_TRUE(waitLoggedIn(recorder));
    m_factory = CFuncWidgetManager::instance();
  }

  void TearDown() override
  {
    CFuncWidgetManager::release();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // Shows the page at the program's first window size, laid out.
  QWidget* shownPage(int id)
  {
    QWidget* page = m_factory->getWidget(id);
    if (!page)
      return nullptr;
    page->resize(1080, 720);
    page->show();
    return laidOut(page) ? page : nullptr;
  }

  static bool laidOut(QWidget* window)
  {
    if (!QTest::qWaitForWindowExposed(window))
      return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
  }

  CFuncWidgetManager* m_factory = nullptr;
};

const struct {
  int id;
  const char* name;
} kPages[] = {
    {FuncMonitor + 1, "Monitor"},       {FuncDeviceManager, "Device Manager"}, {FuncPlayback, "Playback"},
    {FuncRecordSettings, "Record"},     {FuncLog, "Log"},                      {FuncTourConfig, "Tour Config"},
    {FuncSystemConfig, "System Config"}, {FuncAlarmInfo, "Alarm Info"},        {FuncAlarmConfig, "Alarm Config"},
    {FuncUserManager, "User Manager"},  {FuncBackup, "Backup"},                {FuncBatchUpgrade, "Batch Upgrade"},
    {FuncDeviceConfig, "Device Config"}, {FuncMap, "Map"},                     {FuncDecoder, "TV Wall"},
    {FuncMyCloud, "My Cloud"},
};

TEST_F(CAccessibleNamesTest, EveryControlOfEveryPageHasANameThatTellsItFromItsNeighbours)
{
  for (const auto& entry : kPages) {
    SCOPED_TRACE(entry.name);
    QWidget* page = shownPage(entry.id);
    ASSERT_NE(page, nullptr);
    QMap<QString, QWidget*> named;
    const QList<QWidget*> controls = shownControls(page);
    EXPECT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) {
      const QString name = accessibleName(control);
      EXPECT_FALSE(name.isEmpty()) << "no name: " << qPrintable(describe(control));
      if (name.isEmpty() || inItemView(control))
        continue;
      if (QWidget* other = named.value(name))
        ADD_FAILURE() << "\"" << qPrintable(name) << "\" names both " << qPrintable(describe(other)) << " and "
                      << qPrintable(describe(control));
      named.insert(name, control);
    }
    page->hide();
  }
}

TEST_F(CAccessibleNamesTest, EveryControlOfEveryPageIsInItsAccessibilityTree)
{
  for (const auto& entry : kPages) {
    SCOPED_TRACE(entry.name);
    QWidget* page = shownPage(entry.id);
    ASSERT_NE(page, nullptr);
    QSet<QObject*> reached;
    walkTree(QAccessible::queryAccessibleInterface(page), reached);
    for (QWidget* control : shownControls(page))
      EXPECT_TRUE(reached.contains(control)) << "not in the tree: " << qPrintable(describe(control)) << " \""
                                             << qPrintable(accessibleName(control)) << '"';
    page->hide();
  }
}

// A row's Edit button is found in the row's Operation cell, and goes back up
// to it; the Select All boxes are found in their tables.
TEST_F(CAccessibleNamesTest, TheDeviceListsCellButtonsAndSelectAllBoxesAreInTheirTables)
{
  QWidget* page = shownPage(FuncDeviceManager);
  ASSERT_NE(page, nullptr);
  auto* added = page->findChild<QTableView*>(QStringLiteral("AddedDeviceTable"));
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(waitFor([&] { return added->model()->rowCount() >= 2; })) << "both devices listed";
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(added);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), added->model()->rowCount());

  QList<QAbstractButton*> edits;
  for (QAbstractButton* button : added->findChildren<QAbstractButton*>(QStringLiteral("EditDeviceButton")))
    if (button->isVisible())
      edits.append(button);
  ASSERT_EQ(edits.size(), added->model()->rowCount()) << "one Edit button a row";
  QSet<int> rows;
  for (QAbstractButton* edit : edits) {
    const QList<QAccessibleInterface*> path = pathTo(table, edit);
    ASSERT_GE(path.size(), 3) << "the Edit button is below a cell of the table";
    QAccessibleInterface* cell = path[1];
    ASSERT_EQ(cell->role(), QAccessible::Cell);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    rows.insert(place->rowIndex());
    const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first()->text(QAccessible::Name), added->model()->headerData(place->columnIndex(), Qt::Horizontal))
        << "the cell's column";
    EXPECT_TRUE(cell->rect().contains(path.last()->rect().center())) << "the button stands in its cell";
    EXPECT_EQ(path.last()->text(QAccessible::Name), QStringLiteral("Edit"));
    // Up again: button, the row's buttons, the cell, the table.
    QAccessibleInterface* up = path.last();
    for (int step = int(path.size()) - 2; step >= 0; --step) {
      up = up->parent();
      ASSERT_NE(up, nullptr);
      EXPECT_EQ(up, path[step]) << "parent " << step << " of the way down";
    }
  }
  EXPECT_EQ(rows.size(), edits.size()) << "each row's button in its own row";

  auto* found = page->findChild<QTableView*>(QStringLiteral("SearchedDeviceTable"));
  ASSERT_NE(found, nullptr);
  for (QTableView* view : {found, added}) {
    QList<QCheckBox*> boxes;
    for (QCheckBox* box : view->findChildren<QCheckBox*>())
      if (box->isVisible() && box->accessibleName() == QStringLiteral("Select All"))
        boxes.append(box);
    ASSERT_EQ(boxes.size(), 1) << qPrintable(view->objectName());
    QSet<QObject*> reached;
    walkTree(QAccessible::queryAccessibleInterface(view), reached);
    EXPECT_TRUE(reached.contains(boxes.first())) << qPrintable(view->objectName()) << "'s Select All box";
  }
  page->hide();
}

TEST_F(CAccessibleNamesTest, TheDeviceDialogsFieldsAreNamedByTheirLabels)
{
  CDeviceEditDlg dialog;
  dialog.show();
  ASSERT_TRUE(laidOut(&dialog));
  QStringList names;
  for (QWidget* control : shownControls(&dialog)) {
    const QString name = accessibleName(control);
    EXPECT_FALSE(name.isEmpty()) << "no name: " << qPrintable(describe(control));
    names << name;
  }
  for (const char* label : {"Device Name:", "IP/Domain:", "Port:", "UserName:", "Password:"})
    EXPECT_TRUE(names.contains(QLatin1String(label))) << label << " in " << qPrintable(names.join(QLatin1String(", ")));
}

TEST_F(CAccessibleNamesTest, TabWalksEveryPageAndNoControlKeepsIt)
{
  for (const auto& entry : kPages) {
    SCOPED_TRACE(entry.name);
    QWidget* page = shownPage(entry.id);
    ASSERT_NE(page, nullptr);
    QApplication::setActiveWindow(page);
    page->activateWindow();
    QList<QWidget*> takers;
    for (QWidget* control : shownControls(page))
      if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
        takers.append(control);
    ASSERT_FALSE(takers.isEmpty()) << "nothing on the page takes the focus";
    // A page with one control: Tab has nowhere else to go.
    if (takers.size() == 1) {
      page->hide();
      continue;
    }
    QWidget* first = takers.first();
    first->setFocus(Qt::TabFocusReason);
    first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr) << "nothing on the page takes the focus";
    QList<QWidget*> visited{first};
    // Each press moves on, until the walk comes round to where it began.
    for (int press = 0; press < 200; ++press) {
      QWidget* before = QApplication::focusWidget();
      ASSERT_NE(before, nullptr);
      QTest::keyClick(before, Qt::Key_Tab);
      QWidget* after = QApplication::focusWidget();
      ASSERT_NE(after, nullptr);
      ASSERT_NE(after, before) << qPrintable(describe(before)) << " keeps the Tab";
      if (after == first)
        break;
      ASSERT_FALSE(visited.contains(after)) << "Tab circles without coming back: " << qPrintable(describe(after));
      visited.append(after);
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << "the walk came round";
    page->hide();
  }
}

}  // namespace accessible_names_test
