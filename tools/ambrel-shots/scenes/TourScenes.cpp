// Scenes "tourconfig" and "toureditor": the tour configuration page with
// seven projects of the real tour store on two lines, and the tour project
// editor with a 3 x 3 split of which five windows show channels of the demo
// world, beside the device tree.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "gateway/FixedText.h"
#include "liveview/VToolBtnPanel.h"
#include "liveview/VideoWnd.h"
#include "management/TourConfigWidget.h"
#include "management/TourProjectConfig.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/ModelManager.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardItem>
#include <QToolButton>

namespace tour_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("TourScenes", text);
}

// Value-initialising the record zeroes every field that isn't set here. The size of the name array
// goes along as the bound for the text.
void appendProject(const QString& name, int stay, int windows)
{
  Tarsk_ProjectInfo project{};
  setFixedText(project.Tour.Name, sizeof project.Tour.Name, name);
  project.Tour.StayTime = stay;
  project.Tour.WindowMode = windows;
  Tarsk_Client_AppendTourProject(&project);
}

// The projects go in before the page is made, and only after a login; without one the page still
// comes back, with none appended here. The core is made first, without a parent, and then handed
// to the page, which deletes it.
QWidget* tourConfig(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  if (core->loggedIn()) {
    // QT_TRANSLATE_NOOP only marks the names for the translation tools and stores them
    // untranslated. The lookup comes later, in tr(), which has to use the same context,
    // "TourScenes", or the names would stay in English.
    const struct {
      const char* name;
      int stay;
      int windows;
    } projects[] = {
        {QT_TRANSLATE_NOOP("TourScenes", "Lobby"), 10, 4},      {QT_TRANSLATE_NOOP("TourScenes", "Entrance"), 15, 9},
        {QT_TRANSLATE_NOOP("TourScenes", "Car park"), 20, 16},  {QT_TRANSLATE_NOOP("TourScenes", "Warehouse"), 30, 1},
        {QT_TRANSLATE_NOOP("TourScenes", "Shop floor"), 12, 6}, {QT_TRANSLATE_NOOP("TourScenes", "Yard"), 45, 36},
        {QT_TRANSLATE_NOOP("TourScenes", "Night"), 60, 64},
    };
    for (const auto& p : projects)
      appendProject(tr(p.name), p.stay, p.windows);
  }
  auto* page = new CTourConfigWidget(nullptr);
  core->setParent(page);
  fillWithWindowBack(page);
  page->resize(1100, 430);
  return page;
}

// The item may not be in the model yet, so null counts as not connected. With channels = 0 the row
// count always passes and the connected flag alone decides; with 4 the device also needs four
// child rows.
bool connected(long device, int channels)
{
  const QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, device);
  return item && item->data(ItemRole::Connected).toInt() == 1 && item->rowCount() >= channels;
}

QWidget* tourEditor(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  auto* editor = new CTourProjectConfig(nullptr);
  core->setParent(editor);
  // The core already belongs to the editor here, so this early return leaks nothing.
  if (!core->loggedIn())
    return editor;
  CShotCore::waitForDefaultGroup();
  const int camera = core->addDemoDevice(1, 0, tr("Entrance camera"));
  const int recorder = core->addDemoDevice(2, 0, tr("Shop recorder"));
  const int yard = core->addDemoDevice(5, 0, tr("Yard camera"));
  // The ids come back before the tree necessarily shows the devices, so the binding below waits
  // for all three. The recorder must list four rows, although only its channels 0 to 2 are bound.
  CShotCore::waitFor([&] { return connected(camera, 0) && connected(recorder, 4) && connected(yard, 0); });
  appendProject(tr("Lobby"), 10, 4);
  editor->setProject(-1);
  // QButtonGroup finds the button by its id, 9, not by its position. click() emits the same
  // signals as an operator's click.
  editor->splitBar()->splitButtons()->button(9)->click();
  editor->nameField()->setText(tr("Entrance"));
  editor->stayField()->setText(QStringLiteral("15"));
  // As double clicks in the tree bind them, one window after the other.
  editor->onBindChannel(camera, 0, 0, 0);
  // Three windows for the recorder, with one camera bound before and one after: 1 + 3 + 1 = 5 of
  // the nine.
  for (int channel = 0; channel < 3; ++channel)
    editor->onBindChannel(recorder, channel, 1, 0);
  editor->onBindChannel(yard, 0, 0, 0);
  return editor;
}

}  // namespace tour_scenes

AMBREL_SHOT_SCENE(QStringLiteral("tourconfig"), tour_scenes::tourConfig);
AMBREL_SHOT_SCENE(QStringLiteral("toureditor"), tour_scenes::tourEditor);
