// Scene "loading-overlay": two configuration-like pages side by side, one
// disabled while it waits for its device (the turning animation), one in
// the middle of a firmware upgrade ("Upgrading" at 42 %).
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "widgets/LoadingWidget.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString sceneText(const char* text)
{
  return QCoreApplication::translate("LoadingOverlayScene", text);
}

// A small settings page under the overlay, so that the cover shows.
CLoadingWidget* page(QWidget* parent)
{
  auto* page = new CLoadingWidget(parent);
  auto* form = new QFormLayout(page);
  form->addRow(sceneText("Device Name"), new QLineEdit(QStringLiteral("Hall Recorder"), page));
  auto* port = new QSpinBox(page);
  port->setRange(1, 65535);
  port->setValue(34567);
  form->addRow(sceneText("Port"), port);
  form->addRow(sceneText("Address"), new QLineEdit(QStringLiteral("192.168.1.20"), page));
  form->addRow(QString(), new QPushButton(sceneText("Apply"), page));
  page->setFixedSize(420, 320);
  return page;
}

QWidget* overlayScene()
{
  auto* scene = new QWidget;
  fillWithWindowBack(scene);
  auto* row = new QHBoxLayout(scene);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  CLoadingWidget* waiting = page(scene);
  CLoadingWidget* upgrading = page(scene);
  row->addWidget(waiting);
  row->addWidget(upgrading);
  waiting->setEnabled(false);
  upgrading->setEnabled(true);
  upgrading->onUpgradeProgress(0, 0, 0, 42, 5, 0);
  return scene;
}

}  // namespace

AMBREL_SHOT_SCENE(QStringLiteral("loading-overlay"), [](const ShotContext&) -> QWidget* { return overlayScene(); });
