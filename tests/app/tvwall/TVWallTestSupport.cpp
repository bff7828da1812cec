/*
 * Seeds the emulator with five devices, brings the gateway and the tree models up together, and
 * makes drags for drop tests. SetUp has to finish before a test adds a device, because it waits
 * for group 0 to appear in the decoder tree. A test then passes an emulated number to
 * addWorldDevice, takes the id the gateway returns, and finds the item for that id with treeItem.
 * Models and message box are process-wide singletons, so they are released or cleared around each
 * test.
 */
#include "TVWallTestSupport.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QDataStream>
#include <QStandardItemModel>

namespace {

// Indexed by kCam to kGone, which start at 1, hence the unused first entry. The order must follow
// those constants.
const char* const kNames[] = {"", "Cam", "Hall", "Wall A", "Wall B", "Gone"};

}  // namespace

QByteArray CTVWallTest::emulatedWorld() const
{
  const QByteArray users = R"("users": [{"name": "admin", "password": "admin"}])";
  // Seeded values sit 12 bytes into their block: for block 3 that is 168 + 3 * 19356 + 12 = 58248.
  // The hex is little-endian, so 63000000 is source 99.
  const int block3 = 168 + 3 * kBlockSize;
  const int block4 = 168 + 4 * kBlockSize;
  const int block7 = 168 + 7 * kBlockSize;
  return R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, )" + users + R"(},
  {"id": 2, "vendor": "maker", "name": "Hall", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 4, "digitalChannels": 0, "users": [{"name": "admin", "password": "hall-secret"}]},
  {"id": 3, "vendor": "maker", "name": "Wall A", "address": "127.0.0.33", "port": 9000, "deviceType": 3,
   "analogChannels": 4, "digitalChannels": 8, )" + users + R"(,
   "configs": [{"command": )" + QByteArray::number(kDigitalChannelCommand) + R"(, "channel": -1, "at": )" +
         QByteArray::number(block3 + 12) + R"(, "hex": "01000000"},
               {"command": )" + QByteArray::number(kDigitalChannelCommand) + R"(, "channel": -1, "at": )" +
         QByteArray::number(block4 + 12) + R"(, "hex": "63000000"},
               {"command": )" + QByteArray::number(kDigitalChannelCommand) + R"(, "channel": -1, "at": )" +
         QByteArray::number(block7 + 12) + R"(, "hex": "02000000"}]},
  {"id": 4, "vendor": "maker", "name": "Wall B", "address": "127.0.0.34", "port": 9000, "deviceType": 3,
   "analogChannels": 0, "digitalChannels": 4, )" + users + R"(},
  {"id": 5, "vendor": "maker", "name": "Gone", "address": "127.0.0.35", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "faults": {"offline": true}, )" + users + R"(}
]})";
}

void CTVWallTest::SetUp()
{
  CGatewayTest::SetUp();
  linkBuildSkins();
  loadSkin();
  // Created before loadDevices(), so the models are there when group 0 is announced.
  CModelManager::instance();
  // The start-up loading announces group 0 before anything else.
  gateway()->loadDevices();
  ASSERT_TRUE(waitFor([] { return CModelManager::instance()->findGroupItem(DecoderTreeModel, 0) != nullptr; }));
  clearToast();
}

void CTVWallTest::TearDown()
{
  // The gateway goes down first, while the models it reports to still exist.
  CGatewayTest::TearDown();
  CModelManager::release();
}

// Emulated number 3 becomes 127.0.0.33. A failed add returns its id of 0 or less without a test
// failure, so callers check it.
int CTVWallTest::addWorldDevice(int emulated)
{
  const QString address = QStringLiteral("127.0.0.%1").arg(30 + emulated);
  const QString password = emulated == kHall ? QStringLiteral("hall-secret") : QStringLiteral("admin");
  const int id = gateway()->addDevice(0, 0, address, 9000, QString(), QStringLiteral("admin"), password,
                                      QString::fromLatin1(kNames[emulated]), 0);
  if (id > 0 && emulated != kGone) {
    EXPECT_TRUE(waitLoggedIn(id)) << kNames[emulated];
  }
  return id;
}

// Returns null when the wait runs out; the caller must check.
QStandardItem* CTVWallTest::treeItem(int model, int device)
{
  QStandardItem* item = nullptr;
  waitFor([&] {
    item = CModelManager::instance()->findItem(model, device);
    return item != nullptr;
  });
  return item;
}

// Null items are skipped. The last item's model encodes all indexes, so the items must share one
// model; without any item the drag is empty.
std::unique_ptr<QMimeData> CTVWallTest::dragOf(const QList<QStandardItem*>& items)
{
  QModelIndexList indexes;
  QAbstractItemModel* model = nullptr;
  for (QStandardItem* item : items) {
    if (!item)
      continue;
    indexes << item->index();
    model = item->model();
  }
  return std::unique_ptr<QMimeData>(model ? model->mimeData(indexes) : new QMimeData);
}

// Each record is written as row 0, column 0 and its roles, so only the roles tell records apart.
std::unique_ptr<QMimeData> CTVWallTest::dragOfRecords(const QList<QMap<int, QVariant>>& records)
{
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  for (const QMap<int, QVariant>& roles : records)
    stream << 0 << 0 << roles;
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), bytes);
  return data;
}

QString CTVWallTest::toast()
{
  return FancyMessageBox::instance()->text();
}

void CTVWallTest::clearToast()
{
  FancyMessageBox::instance()->setText(QString());
}
