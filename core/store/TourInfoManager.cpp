/*
 * Sets up a project store on the two tables of tour.db, Projects and ProjectVideo, and hands out
 * one shared instance that lives from the first GetInstance until Release.
 */
#include "store/TourInfoManager.h"

namespace {

// The values are matched by position, so they must stay in the order in which ProjectTables
// declares its fields.
const ProjectTables kTourTables = {
    "tour.db",
    "tour",
    "CREATE TABLE Projects (ID INTEGER PRIMARY KEY AUTOINCREMENT,TourIndex INTEGER NOT NULL,Name VARCHAR(64) NOT "
    "NULL,StayTime INTEGER NOT NULL,WindowMode INTEGER NOT NULL,isValid INTEGER NOT NULL)",
    "CREATE TABLE ProjectVideo (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectIndex INTEGER NOT NULL,WndNo INTEGER "
    "NOT NULL,DeviceID INTEGER NOT NULL,Channel INTEGER NOT NULL,Stream INTEGER NOT NULL,isValid INTEGER)",
    "TourIndex",
    "ProjectIndex",
    true,
};

}  // namespace

CTourInfoManager* CTourInfoManager::s_instance = nullptr;

CTourInfoManager* CTourInfoManager::GetInstance()
{
  if (!s_instance)
    s_instance = new CTourInfoManager;
  return s_instance;
}

void CTourInfoManager::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CTourInfoManager::CTourInfoManager() : CProjectStore(kTourTables) {}

CTourInfoManager::~CTourInfoManager() = default;
