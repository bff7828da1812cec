// ambrel_instance_probe hold NAME | (no arguments)
// "hold NAME": takes the single-instance lock of the program NAME in the
// program directory, prints "held" or "busy" and, holding it, waits to be
// killed. Without arguments it is the program a restart starts: it takes
// the lock named by AMBREL_PROBE_NAME and appends one line to the file
// AMBREL_PROBE_OUT: "started <argument count> <held|busy>".
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
    CSingleInstance instance(QString::fromLocal8Bit(argv[2]));
    const bool held = instance.acquire();
    std::printf("%s\n", held ? "held" : "busy");
    std::fflush(stdout);
    while (held)
      QThread::sleep(1);
    return 0;
  }
  CSingleInstance instance(qEnvironmentVariable("AMBREL_PROBE_NAME"));
  const bool held = instance.acquire();
  QFile out(qEnvironmentVariable("AMBREL_PROBE_OUT"));
  if (!out.open(QIODevice::Append))
    return 2;
  out.write(QByteArray("started ") + QByteArray::number(argc - 1) + (held ? " held\n" : " busy\n"));
  return 0;
}
