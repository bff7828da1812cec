// Start-up of the GUI program: settings, skin and an empty main window until
// the real start-up sequence takes this place.
#include "AppSettings.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  initSkinResources();
  loadSettings();
  loadSkin();
  app.setWindowIcon(skinIcon(QStringLiteral("/icons/ambrel.png")));
  app.setStyleSheet(skinStyleSheet());

  QMainWindow window;
  window.setObjectName(QStringLiteral("AmbrelMainWindow"));
  window.resize(settingWindowSize());
  window.setMinimumSize(settingMinimumSize());
  window.show();
  const int code = app.exec();
  saveSettings();
  return code;
}
