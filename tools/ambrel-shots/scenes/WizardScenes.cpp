// Scenes "wizard" and "waiting": the first-run wizard as start-up shows it
// over the main window's home page, and the countdown of its automatic way
// at seven seconds. Both are windows of their own: the picture puts each in
// the middle of the main window, where the desktop's middle is in use.
#include "AmbrelMainWidget.h"
#include "FuncWidgetManager.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "WaitingWidget.h"
#include "WizardDlg.h"
#include "gateway/AppVersionInfo.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace WizardScenesFile {

constexpr int kShownSeconds = 7;

// Deleted with the scene: the page factory and the version check that the
// window's parts bring up, after the pages and before the core.
class CSceneSingletons : public QObject {
public:
  ~CSceneSingletons() override
  {
    CFuncWidgetManager::release();
    CAppVersionInfo::release();
  }
};

// The window reads the logged-in user when it is made, so the core comes
// first; both go with the window, the core last.
CAmbrelMainWidget* homeWindow()
{
  auto* core = new CShotCore(nullptr);
  auto* window = new CAmbrelMainWidget(nullptr, CAmbrelMainWidget::mainWindowFlags());
  (new CSceneSingletons)->setParent(window);
  core->setParent(window);
  window->setWindowTitle(QCoreApplication::applicationName());
  window->resize(1280, 800);
  window->onSelectedFuction(FuncHome);
  return window;
}

// The main window with the dialog drawn over its middle; the window, and
// with it the dialog when it is the window's child, go with the picture.
QWidget* dialogOverWindow(CAmbrelMainWidget* window, QWidget* dialog)
{
  window->show();
  dialog->show();
  CShotCore::settle(300);
  QPixmap picture = window->grab();
  const QPixmap dialogPicture = dialog->grab();
  {
    QPainter painter(&picture);
    const QSize free = window->size() - dialog->size();
    painter.drawPixmap(QPoint(free.width() / 2, free.height() / 2), dialogPicture);
  }
  dialog->hide();
  window->hide();
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  QObject::connect(label, &QObject::destroyed, [window] { delete window; });
  return label;
}

QWidget* wizardScene(const ShotContext&)
{
  CAmbrelMainWidget* window = homeWindow();
  return dialogOverWindow(window, new CWizardDlg(window));
}

QWidget* waitingScene(const ShotContext&)
{
  CAmbrelMainWidget* window = homeWindow();
  // Made as the wizard makes it, with the seconds as they stand after three steps.
  auto* waiting = new CWaitingWidget(
      kShownSeconds,
      QCoreApplication::translate("CWizardDlg", "Please wait for the program to automatically add nearby devices"));
  waiting->setParent(window, waiting->windowFlags());
  return dialogOverWindow(window, waiting);
}

}  // namespace WizardScenesFile

AMBREL_SHOT_SCENE(QStringLiteral("wizard"), WizardScenesFile::wizardScene);
AMBREL_SHOT_SCENE(QStringLiteral("waiting"), WizardScenesFile::waitingScene);
