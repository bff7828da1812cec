// The GUI program Ambrel. Native windows are made only for the video cells'
// picture areas, so the attribute comes before the application object.
#include "AmbrelStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  CAmbrelStartup startup(app);
  return startup.run();
}
