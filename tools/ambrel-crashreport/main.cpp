// ambrel-crashreport PROGRAM APP_NAME KIND VERSION BUILD RELEASE_DATE FAULT
// Started by the GUI's crash handler after a fault. It keeps the report
// (these arguments and the handler's dump) under ErrorLog/ of the program
// directory and shows it; it sends nothing anywhere.
// With AMBREL_CRASHREPORT_QUIET set it only keeps the report and prints its path.
#include "CrashReport.h"

#include "common/IniGroupReader.h"
#include "common/ProgramDir.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace crash_report_main {

enum ExitCode { Kept = 0, Usage = 1, NotKept = 2 };

QString tr(const char* text)
{
  return QCoreApplication::translate("CrashReportWindow", text);
}

// The GUI's language (Local/language of config.ini), when it is a bare locale name.
void loadTranslation(QCoreApplication& app)
{
  const CIniGroupReader local(CProgramDir::FilePath(QStringLiteral("config.ini")), "Local");
  const QString language = local.Value("language").toString();
  static const QRegularExpression bareName(QStringLiteral("^[A-Za-z0-9_@.-]+$"));
  if (!bareName.match(language).hasMatch() || language.startsWith(QLatin1Char('.')))
    return;
  auto* translator = new QTranslator(&app);
  if (translator->load(language, CProgramDir::ExecutableDir() + QStringLiteral("/translations")))
    app.installTranslator(translator);
  else
    delete translator;
}

int showReport(const CCrashReport& report, const QString& keptAt)
{
  QDialog window;
  window.setObjectName(QStringLiteral("CrashReportWindow"));
  window.setWindowTitle(tr("Crash report"));
  window.resize(640, 480);
  auto* column = new QVBoxLayout(&window);
  auto* where = new QLabel(&window);
  where->setTextFormat(Qt::PlainText);
  where->setWordWrap(true);
  where->setText(keptAt.isEmpty() ? tr("The report could not be kept. Nothing has been sent.")
                                  : tr("The report is kept in %1. Nothing has been sent.").arg(keptAt));
  column->addWidget(where);
  auto* text = new QPlainTextEdit(&window);
  text->setReadOnly(true);
  text->setPlainText(report.text());
  column->addWidget(text, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  column->addWidget(buttons);
  window.exec();
  return keptAt.isEmpty() ? NotKept : Kept;
}

}  // namespace crash_report_main

int main(int argc, char** argv)
{
  using namespace crash_report_main;
  if (argc != CCrashReport::kArguments + 1) {
    std::fprintf(stderr, "usage: ambrel-crashreport PROGRAM APP_NAME KIND VERSION BUILD RELEASE_DATE FAULT\n");
    return Usage;
  }
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // Qt sees only the program's name, so that no argument is taken for one of its options.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const bool quiet = qEnvironmentVariableIsSet("AMBREL_CRASHREPORT_QUIET");
  std::unique_ptr<QCoreApplication> app;
  if (quiet)
    app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
  else
    app = std::make_unique<QApplication>(qtArgc, qtArgv);
  loadTranslation(*app);

  const CCrashReport report(arguments, CCrashReport::readDump(CProgramDir::FilePath(QStringLiteral("CrashDumpFile.dmp"))));
  const QString keptAt = report.save(CProgramDir::FilePath(QStringLiteral("ErrorLog")));
  if (!keptAt.isEmpty())
    std::printf("%s\n", keptAt.toLocal8Bit().constData());
  if (quiet)
    return keptAt.isEmpty() ? NotKept : Kept;
  return showReport(report, keptAt);
}
