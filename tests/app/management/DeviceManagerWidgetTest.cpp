// The device manager page over the real core and the device emulator: the
// LAN search into the left table, Add and Remove, the names edited in place,
// Select All and the remembered automatic IP change.
#include "management/DeviceManagerWidget.h"

#include "GatewayTestSupport.h"
#include "TarskClient.h"
#include "gateway/AppSettings.h"
#include "gateway/FixedText.h"
#include "management/SearchDeviceThread.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace DeviceManagerWidgetTest {

// Three devices of the maker and a Dahua recorder on the LAN; the found ones
// take the empty password the page adds them with.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "serial": "SN-CAM-1", "mac": "02:00:00:00:00:31", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "serial": "SN-REC-2", "mac": "02:00:00:00:00:32", "analogChannels": 2, "digitalChannels": 0,
   "users": [{"name": "admin", "password": ""}]},
  {"id": 3, "vendor": "maker", "name": "Door", "address": "127.0.0.33", "port": 9000,
   "serial": "SN-DOOR-3", "mac": "02:00:00:00:00:33", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": ""}]},
  {"id": 4, "vendor": "dahua", "name": "DH", "address": "127.0.0.34", "port": 37777,
   "serial": "DH-4", "mac": "02:00:00:00:00:34", "analogChannels": 2, "digitalChannels": 0,
   "users": [{"name": "admin", "password": ""}]}
]})";

const QStringList kOwnAddresses = {QStringLiteral("127.0.0.31"), QStringLiteral("127.0.0.32"),
                                   QStringLiteral("127.0.0.33"), QStringLiteral("127.0.0.34")};

class CDeviceManagerWidgetTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_searched = CModelManager::instance()->getModel(LanSearchModel);
    m_added = CModelManager::instance()->getModel(AddedDeviceModel);
  }
  void TearDown() override
  {
    m_page.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  void makePage()
  {
    m_page = std::make_unique<CDeviceManagerWidget>();
    m_page->resize(1115, 578);
    m_page->show();
  }

  QTableView* table(const char* name) const { return m_page->findChild<QTableView*>(QString::fromLatin1(name)); }
  QPushButton* pageButton(const QString& text) const
  {
    for (QPushButton* b : m_page->findChildren<QPushButton*>())
      if (b->text() == text)
        return b;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
  QCheckBox* selectAll(const char* tableName) const
  {
    for (QCheckBox* box : table(tableName)->findChildren<QCheckBox*>())
      if (box->toolTip() == QStringLiteral("Select All"))
        return box;
    return nullptr;
  }

  // Rows of the found table whose address is one of the emulator's, by address.
  QMap<QString, int> ownSearchedRows() const
  {
    QMap<QString, int> rows;
    for (int row = 0; row < m_searched->rowCount(); ++row) {
      const QString address = m_searched->item(row, 0)->data(ItemRole::Address).toString();
      if (kOwnAddresses.contains(address))
        rows.insert(address, rows.value(address) + 1);
    }
    return rows;
  }
  int searchedRow(const QString& address) const
  {
    for (int row = 0; row < m_searched->rowCount(); ++row)
      if (m_searched->item(row, 0)->data(ItemRole::Address).toString() == address)
        return row;
    return -1;
  }
  int addedRow(int device) const
  {
    for (int row = 0; row < m_added->rowCount(); ++row)
      if (m_added->item(row, 0)->data(ItemRole::Id).toInt() == device)
        return row;
    return -1;
  }

  // Presses "Search Again" and waits until the page's search is over.
  bool searchOnPage()
  {
    QPushButton* again = pageButton(QStringLiteral("Search Again"));
    // The search thread emits: recorded under the recorder's lock.
    CSignalRecorder ended(m_page->findChild<CSearchDeviceThread*>());
    again->click();
    return waitFor([&] { return ended.count("searchEnded()") == 1 && again->isEnabled(); });
  }

  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  std::unique_ptr<CDeviceManagerWidget> m_page;
  QStandardItemModel* m_searched = nullptr;
  QStandardItemModel* m_added = nullptr;
};

TEST_F(CDeviceManagerWidgetTest, SearchListsFoundDevicesButTheListedOne)
{
  ASSERT_GT(addEmulatedDevice(kCamera), 0);  // 127.0.0.31 is in the device list
  makePage();
  ASSERT_TRUE(searchOnPage());
  EXPECT_TRUE(table("SearchedDeviceTable")->isEnabled());
  const QMap<QString, int> rows = ownSearchedRows();
  EXPECT_EQ(rows.keys(), QStringList({QStringLiteral("127.0.0.32"), QStringLiteral("127.0.0.33"),
                                      QStringLiteral("127.0.0.34")}));
  const QStandardItem* rec = m_searched->item(searchedRow(QStringLiteral("127.0.0.32")), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->data(ItemRole::Identity).toString(), QStringLiteral("SN-REC-2_02:00:00:00:00:32"));
  EXPECT_EQ(rec->data(ItemRole::Port).toInt(), 9000);
  EXPECT_EQ(rec->data(ItemRole::Vendor).toInt(), 0);
  EXPECT_EQ(rec->data(ItemRole::UserName).toString(), QStringLiteral("admin"));
  EXPECT_TRUE(rec->data(ItemRole::Password).toString().isEmpty());
  const int dahua = searchedRow(QStringLiteral("127.0.0.34"));
  EXPECT_EQ(m_searched->item(dahua, 0)->data(ItemRole::Vendor).toInt(), 3);
  EXPECT_EQ(m_searched->item(dahua, 5)->data(ItemRole::GroupId).toInt(), 0);
  EXPECT_EQ(m_searched->item(dahua, 5)->text(), QStringLiteral("Default Group"));
}

// The found devices' columns keep their widths; the group column fills what
// they leave but shows the default group's name whole, and where the half
// page is too narrow for that the table scrolls sideways.
TEST_F(CDeviceManagerWidgetTest, TheFoundGroupColumnShowsTheDefaultGroupWholeAndFillsTheRest)
{
  makePage();
  QTableView* found = table("SearchedDeviceTable");
  ASSERT_NE(found, nullptr);
  const int widths[] = {23, 95, 124, 124, 80};
  for (int column = 0; column < 5; ++column)
    EXPECT_EQ(found->columnWidth(column), widths[column]) << column;
  // The frozen check box column over the table is as wide as the one under it.
  QTableView* frozen = found->findChild<QTableView*>(QStringLiteral("TableFrozen"));
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->columnWidth(0), 23);
  EXPECT_EQ(frozen->width(), 23);
  const int name = found->fontMetrics().horizontalAdvance(CModelManager::tr("Default Group"));
  struct Case {
    int pageWidth;
    bool scrolls;
  };
  for (const Case& c : {Case{1115, true}, Case{1900, false}}) {
    SCOPED_TRACE(c.pageWidth);
    m_page->resize(c.pageWidth, 578);
    QCoreApplication::processEvents();
    EXPECT_GT(found->columnWidth(5), name);
    EXPECT_EQ(found->horizontalScrollBar()->maximum() > 0, c.scrolls);
    if (!c.scrolls) {
      EXPECT_EQ(found->horizontalHeader()->length(), found->viewport()->width());
    }
  }
}

// The start-up search and "Search Again" close together list each device once.
TEST_F(CDeviceManagerWidgetTest, OverlappingSearchesListEachDeviceOnce)
{
  makePage();
  CSearchDeviceThread startup;
  startup.setTimeout(2000);
  CSignalRecorder startupEnded(&startup);
  startup.start();
  ASSERT_TRUE(searchOnPage());
  ASSERT_TRUE(waitFor([&] { return startupEnded.count("searchEnded()") == 1; }));
  settle(200);
  const QMap<QString, int> rows = ownSearchedRows();
  EXPECT_EQ(rows.size(), 4);
  for (auto it = rows.begin(); it != rows.end(); ++it)
    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(CDeviceManagerWidgetTest, PageDestroyedDuringItsSearchWaitsForIt)
{
  makePage();
  pageButton(QStringLiteral("Search Again"))->click();
  ASSERT_TRUE(waitFor([this] { return m_page->findChild<CSearchDeviceThread*>()->isRunning(); }));
  m_page.reset();
  settle(100);
}

// The second of three checked rows is refused (its name is taken): the first
// and third are added and log in, the second stays checked, one toast.
TEST_F(CDeviceManagerWidgetTest, AddMovesCheckedRowsAndKeepsTheRefusedOne)
{
  ASSERT_GT(m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.99"), 9000, QString(), QStringLiteral("admin"),
                                 QString(), QStringLiteral("127.0.0.33"), 0),
            0);
  makePage();
  clearToast();
  pageButton(QStringLiteral("Add"))->click();
  EXPECT_EQ(toast(), QStringLiteral("Please select one item in the left!"));
  clearToast();
  pageButton(QStringLiteral("Remove"))->click();
  EXPECT_EQ(toast(), QStringLiteral("Please select one item in the right!"));

  ASSERT_TRUE(searchOnPage());
  for (int row = 0; row < m_searched->rowCount(); ++row) {
    QStandardItem* item = m_searched->item(row, 0);
    const QString address = item->data(ItemRole::Address).toString();
    item->setCheckState(address == QStringLiteral("127.0.0.32") || address == QStringLiteral("127.0.0.33") ||
                                address == QStringLiteral("127.0.0.34")
                            ? Qt::Checked
                            : Qt::Unchecked);
  }
  clearToast();
  m_recorder->clear();
  pageButton(QStringLiteral("Add"))->click();
  EXPECT_EQ(toast(), CGlobalLogic::errorString(-12));
  EXPECT_EQ(ownSearchedRows().keys(), QStringList({QStringLiteral("127.0.0.31"), QStringLiteral("127.0.0.33")}));
  EXPECT_EQ(m_searched->item(searchedRow(QStringLiteral("127.0.0.33")), 0)->checkState(), Qt::Checked);
  const QList<QVariantList> added = m_recorder->arguments("deviceAdded(Tarsk_DeviceInfo)");
  ASSERT_EQ(added.size(), 2);
  for (const QVariantList& arguments : added) {
    const Tarsk_DeviceInfo device = arguments.at(0).value<Tarsk_DeviceInfo>();
    SCOPED_TRACE(fixedText(device.Address, sizeof device.Address).toStdString());
    EXPECT_EQ(fixedText(device.Name, sizeof device.Name), fixedText(device.Address, sizeof device.Address));
    EXPECT_GE(addedRow(device.ID), 0);
    EXPECT_TRUE(waitLoggedIn(device.ID));
  }
}

TEST_F(CDeviceManagerWidgetTest, SelectAllAndRemoveEmptyTheDeviceList)
{
  const int camera = addEmulatedDevice(kCamera);
  const int recorder = addEmulatedDevice(kRecorder);
  ASSERT_GT(camera, 0);
  ASSERT_GT(recorder, 0);
  makePage();
  // Every added row has its Edit button.
  for (int device : {camera, recorder}) {
    QWidget* operations = table("AddedDeviceTable")->indexWidget(m_added->index(addedRow(device), 6));
    ASSERT_NE(operations, nullptr);
    EXPECT_NE(operations->findChild<QToolButton*>(QStringLiteral("EditDeviceButton")), nullptr);
    EXPECT_EQ(operations->findChild<QToolButton*>(QStringLiteral("CloudButton")), nullptr);
  }
  QCheckBox* all = selectAll("AddedDeviceTable");
  ASSERT_NE(all, nullptr);
  all->setChecked(true);
  for (int row = 0; row < m_added->rowCount(); ++row)
    EXPECT_EQ(m_added->item(row, 0)->checkState(), Qt::Checked);
  all->setChecked(false);
  for (int row = 0; row < m_added->rowCount(); ++row)
    EXPECT_EQ(m_added->item(row, 0)->checkState(), Qt::Unchecked);
  all->setChecked(true);
  clearToast();
  pageButton(QStringLiteral("Remove"))->click();
  EXPECT_TRUE(toast().isEmpty()) << toast().toStdString();
  EXPECT_EQ(m_added->rowCount(), 0);
  Tarsk_DeviceInfo device{};
  EXPECT_NE(Tarsk_Client_GetDeviceInfo(camera, &device), 1);
  EXPECT_NE(Tarsk_Client_GetDeviceInfo(recorder, &device), 1);
}

// Opens the name editor of the added row, types, and ends with the key.
class CDeviceNameEditTest : public CDeviceManagerWidgetTest {
protected:
  void editName(int device, const QString& text, Qt::Key key)
  {
    QTableView* added = table("AddedDeviceTable");
    const QModelIndex index = m_added->index(addedRow(device), 1);
    added->setCurrentIndex(index);
    added->edit(index);

    // Closed editors are hidden until the view deletes them.
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : added->viewport()->findChildren<QLineEdit*>())
      if (open->isVisible())
        editor = open;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->placeholderText(), QString::number(index.row()));
    editor->setText(text);
    QTest::keyClick(editor, key);
    // The delegate commits and closes a confirmed editor from the event loop.
    QCoreApplication::processEvents();
  }
  static QString storedName(int device)
  {
    Tarsk_DeviceInfo record{};
    Tarsk_Client_GetDeviceInfo(device, &record);
    return fixedText(record.Name, sizeof record.Name);
  }
  // The core announces a device's record again when the reads after its
  // login come in; those arrive at their own time. Waits until no record has
  // come for a while, so that what follows counts only the page's own edits.
  void waitForQuietDeviceRecords()
  {
    int seen = -1;
    for (int round = 0; round < 20 && seen != m_recorder->count("updateDeviceInfo(Tarsk_DeviceInfo)"); ++round) {
      seen = m_recorder->count("updateDeviceInfo(Tarsk_DeviceInfo)");
      settle(500);
    }
    m_recorder->clear();
  }
};

TEST_F(CDeviceNameEditTest, CommittedNameReachesTheCoreEscapeAndUnchangedSendNothing)
{
  const int camera = addEmulatedDevice(kCamera);
  const int recorder = addEmulatedDevice(kRecorder);
  makePage();
  waitForQuietDeviceRecords();
  editName(camera, QStringLiteral("Hof"), Qt::Key_Escape);
  EXPECT_EQ(storedName(camera), QStringLiteral("dev1"));
  EXPECT_EQ(m_added->item(addedRow(camera), 1)->text(), QStringLiteral("dev1"));
  editName(camera, QStringLiteral("dev1"), Qt::Key_Return);
  settle(200);
  EXPECT_EQ(m_recorder->count("updateDeviceInfo(Tarsk_DeviceInfo)"), 0);

  editName(camera, QStringLiteral("Hof Süd"), Qt::Key_Return);
  EXPECT_EQ(storedName(camera), QStringLiteral("Hof Süd")) << toast().toStdString();

  // A name another device holds is refused, reported, and the table shows the
  // stored name again.
  clearToast();
  editName(recorder, QStringLiteral("Hof Süd"), Qt::Key_Return);
  EXPECT_EQ(toast(), CGlobalLogic::errorString(-12));
  EXPECT_EQ(storedName(recorder), QStringLiteral("dev2"));
  EXPECT_EQ(m_added->item(addedRow(recorder), 1)->text(), QStringLiteral("dev2"));
}

TEST_F(CDeviceManagerWidgetTest, AutoModifyIpBoxIsRememberedPerUser)
{
  const QString key = QStringLiteral("System/automodifyip");
  makePage();
  auto* box = m_page->findChild<QCheckBox*>(QStringLiteral("checkBoxAutoModIP"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  box->setChecked(true);
  EXPECT_TRUE(userSettingValue(QStringLiteral("admin"), key, false).toBool());
  EXPECT_TRUE(readHomeFile(QStringLiteral("data/users/admin/config.ini")).contains("automodifyip=true"));
  box->setChecked(false);
  EXPECT_FALSE(userSettingValue(QStringLiteral("admin"), key, true).toBool());

  ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), key, true));
  m_page.reset();
  makePage();
  EXPECT_TRUE(m_page->findChild<QCheckBox*>(QStringLiteral("checkBoxAutoModIP"))->isChecked());
}

// At the program's first window size the added list shows its Status and its
// Edit buttons whole, and the headers of Group, Status and Operation; on a
// wide page the columns keep their widths.
TEST_F(CDeviceManagerWidgetTest, TheAddedListKeepsStatusAndEditButtonsInViewAtTheFirstWindowSize)
{
  makePage();
  addEmulatedDevice(kCamera);
  QTableView* added = table("AddedDeviceTable");
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(waitFor([&] { return added->model()->rowCount() > 0; }));
  const int statusColumn = 5;
  const int operationColumn = 6;
  for (int pageWidth : {1076, 1115, 1900}) {
    SCOPED_TRACE(pageWidth);
    m_page->resize(pageWidth, 578);
    QCoreApplication::processEvents();
    const QHeaderView* header = added->horizontalHeader();
    const int viewport = added->viewport()->width();
    EXPECT_LE(header->sectionViewportPosition(operationColumn) + 22, viewport) << "the Edit button is in view";
    EXPECT_LE(header->sectionViewportPosition(statusColumn) + header->sectionSize(statusColumn), viewport);
    EXPECT_GE(header->sectionSize(statusColumn), added->fontMetrics().horizontalAdvance(QStringLiteral("Not Connected")) + 10)
        << "the longest status reads whole";
    for (int column : {4, statusColumn, operationColumn}) {
      const QString title = added->model()->headerData(column, Qt::Horizontal).toString();
      EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title) + 8)
          << "the header \"" << title.toStdString() << "\" reads whole";
    }
    EXPECT_EQ(added->horizontalScrollBar()->maximum(), 0) << "viewport " << viewport << ", header " << header->length();
    if (pageWidth == 1900) {
      EXPECT_EQ(header->sectionSize(1), 95) << "room enough: the name keeps its width";
    } else {
      EXPECT_GE(header->sectionSize(1), header->sectionSize(2)) << "the name gets room before the cloud id";
    }
  }
}

}  // namespace DeviceManagerWidgetTest
