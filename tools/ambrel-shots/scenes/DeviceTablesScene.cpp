// Scene "device-tables": the device manager's LAN search results, the device
// list and the batch-upgrade list, filled by the item models from the real
// core: demo devices of two groups logged in over the emulator, one address
// where nothing answers, and search answers of devices not yet added.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>


// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace device_tables_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("DeviceTablesScene", text);
}

QWidget* captionedTable(const QString& caption, QStandardItemModel* model, int height, QWidget* parent)
{
  auto* cell = new QWidget(parent);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* label = new QLabel(caption, cell);
  label->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(skinEntry(QStringLiteral("#MutedText"))));
  column->addWidget(label);
  auto* table = new QTableView(cell);
  table->setModel(model);
  table->verticalHeader()->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->resizeColumnsToContents();
  table->setColumnWidth(0, 32);
  for (int c = 1; c < model->columnCount(); ++c)
    table->setColumnWidth(c, std::max(table->columnWidth(c) + 24, 110));
  table->horizontalHeader()->setStretchLastSection(true);
  table->setFixedHeight(height);
  // The pointer of the X server rests over the sheet: no hover look in the picture.
  table->viewport()->setAttribute(Qt::WA_Hover, false);
  column->addWidget(table);
  return cell;
}

void fillTables(CShotCore& core)
{
  CModelManager* models = CModelManager::instance();
  const int shop = core.addGroup(tr("Demo shop"));
  const int office = core.addGroup(tr("Demo office"));
  const int ids[] = {core.addDemoDevice(1, shop, tr("Entrance camera")),
                     core.addDemoDevice(2, shop, tr("Shop recorder")),
                     core.addDemoDevice(3, shop, tr("Network recorder")),
                     core.addDemoDevice(6, office, tr("Office camera"), 2, 8000)};
  core.addAbsentDevice(QStringLiteral("127.0.0.29"), office, tr("Garage camera"));
  CShotCore::waitFor([&] {
    for (int id : ids) {
      const QStandardItem* row = models->findItem(AddedDeviceModel, id);
      if (!row || row->data(ItemRole::Status).toInt() == 0)
        return false;
    }
    return true;
  });
  models->onStartSearchDevice();
  // The entrance camera is in the list already: its answer is left out.
  models->onDeviceSearched(CShotCore::demoSearchAnswer(1, 0, 9000, "ZDEMO0000001"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(4, 0, 9000, "ZDEMO0000004"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(5, 0, 9000, "ZDEMO0000005"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(7, 3, 37777, "ZDEMO0000007"));
  models->onDeviceSearched(CShotCore::demoSearchAnswer(8, 1, 80, "ZONVIF000008"));
  // The operator has picked two answers to add.
  QStandardItemModel* search = models->getModel(LanSearchModel);
  for (int row : {0, 1})
    search->item(row, 0)->setCheckState(Qt::Checked);
}

QWidget* deviceTables(const ShotContext&)
{
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("DeviceTablesSheet"));
  QPalette pal = sheet->palette();
  pal.setColor(QPalette::Window, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  sheet->setPalette(pal);
  sheet->setAutoFillBackground(true);
  auto* core = new CShotCore(sheet);
  if (core->loggedIn())
    fillTables(*core);
  CModelManager* models = CModelManager::instance();
  auto* page = new QVBoxLayout(sheet);
  page->setContentsMargins(24, 20, 24, 24);
  page->setSpacing(18);
  page->addWidget(captionedTable(tr("LAN search results"), models->getModel(LanSearchModel), 160, sheet));
  page->addWidget(captionedTable(tr("Device list"), models->getModel(AddedDeviceModel), 190, sheet));
  page->addWidget(captionedTable(tr("Batch upgrade"), models->getModel(UpgradeListModel), 190, sheet));
  sheet->setFixedWidth(1180);
  sheet->adjustSize();
  return sheet;
}

}  // namespace device_tables_scene

AMBREL_SHOT_SCENE(QStringLiteral("device-tables"), device_tables_scene::deviceTables);
