// ambrel-updater: started by the GUI after the operator accepted an update,
// with the update's reference, the updates folder, the application name and
// the program directory. It opens an https reference in the browser and does
// nothing else: it downloads nothing and runs nothing.
// With AMBREL_UPDATER_PRINT set it prints the address instead of opening it.
#include "UpdateReference.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

enum ExitCode { Opened = 0, Usage = 1, Refused = 2, NotOpened = 3 };

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 5) {
    std::fprintf(stderr, "usage: ambrel-updater REFERENCE UPDATES_FOLDER APP_NAME PROGRAM_DIR\n");
    return Usage;
  }
  const QUrl url = acceptedUpdateReference(QString::fromLocal8Bit(argv[1]));
  // The reference comes from the network: Qt sees only the program's name,
  // so that no argument is taken for one of its options.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const bool printOnly = qEnvironmentVariableIsSet("AMBREL_UPDATER_PRINT");
  std::unique_ptr<QCoreApplication> app;
  if (printOnly)
    app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
  else
    app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
  if (!url.isValid()) {
    std::fprintf(stderr, "ambrel-updater: the update reference is not an https address; nothing is opened\n");
    return Refused;
  }
  if (printOnly) {
    std::printf("%s\n", url.toString(QUrl::FullyEncoded).toUtf8().constData());
    return Opened;
  }
  return QDesktopServices::openUrl(url) ? Opened : NotOpened;
}
