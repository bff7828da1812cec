/*
 * Saves what the next start resumes, then ends the event loop.
 */
#include "ProgramRestart.h"

#include "FuncWidgetManager.h"
#include "gateway/GlobalData.h"
#include "gateway/UserRights.h"

#include <QCoreApplication>

void CProgramRestart::request()
{
  CFuncWidgetManager::instance()->recordMonitorPages();
  CGlobalData::writeResumedPreviews(CUserRights::loggedInUserName());
  // This call returns, so the caller's remaining code still runs.
  QCoreApplication::exit(kExitCode);
}
