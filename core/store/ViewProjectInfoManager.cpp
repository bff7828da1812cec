/*
 * Supplies the project store of the base class with the view.db tables and keeps one instance of
 * it for the program. The table set goes to the base in the constructor, so storage and lookup run
 * there and this class adds only the unique-name append and the removal event. Release and
 * GetInstance share the plain static pointer, with no lock around it.
 */
#include "store/ViewProjectInfoManager.h"

#include <QMutexLocker>

#include <cstring>

#include "TarskEvents.h"
#include "frame/ClientContext.h"

namespace {

const ProjectTables kViewTables = {
    "view.db",
    "view",
    "CREATE TABLE Projects (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectID INTEGER,Name VARCHAR(64) NOT "
    "NULL,WindowMode INTEGER NOT NULL,isValid INTEGER NOT NULL)",
    "CREATE TABLE ProjectVideo (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectID INTEGER NOT NULL,WndNo INTEGER NOT "
    "NULL,DeviceID INTEGER NOT NULL,Channel INTEGER NOT NULL,Stream INTEGER NOT NULL,isValid INTEGER)",
    "ProjectID",
    "ProjectID",
    false,
};

}  // namespace

CViewProjectInfoManager* CViewProjectInfoManager::s_instance = nullptr;

CViewProjectInfoManager* CViewProjectInfoManager::GetInstance()
{
  if (!s_instance)
    s_instance = new CViewProjectInfoManager;
  return s_instance;
}

void CViewProjectInfoManager::Release()
{
  // Pointers handed out earlier dangle after this; clearing the static lets the next GetInstance
  // build a new store.
  delete s_instance;
  s_instance = nullptr;
}

CViewProjectInfoManager::CViewProjectInfoManager() : CProjectStore(kViewTables) {}

CViewProjectInfoManager::~CViewProjectInfoManager() = default;

int32_t CViewProjectInfoManager::AppendNamedProject(Tarsk_ProjectInfo& record)
{
  QMutexLocker fileLock(FileMutex());
  Tarsk_ProjectInfo named;
  // View.Name may fill its array without a terminator, so the copy is one byte longer and its
  // zeroed last byte ends the string.
  char name[sizeof record.View.Name + 1] = {};
  std::memcpy(name, record.View.Name, sizeof record.View.Name);
  if (FindProjectByName(name, named))
    return TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST;
  return AppendProject(record);
}

void CViewProjectInfoManager::ProjectRemoving(const Tarsk_ProjectInfo& record)
{
  // The record travels as an address, so it is good only while the caller's record lives.
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_VIEW_REMOVING, -1, -1, -1,
                                              reinterpret_cast<intptr_t>(&record), 0, 0);
}
