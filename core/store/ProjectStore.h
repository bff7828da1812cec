// What the tour store and the view-project store share: a project kept in
// two tables of one SQLite file of the user's folder (a Projects row and 64
// ProjectVideo rows, one per window), and the user's projects in memory by
// key. Every change of the file is one transaction over both tables. Records
// are handed out as copies and walked by key, so that a reload or a removal
// never frees what a caller still reads, and every caller can keep a walk of
// its own (GetProjectAfter) beside the one the exports share.
#pragma once

#include <QMap>
#include <QRecursiveMutex>
#include <QString>

#include <cstdint>
#include <memory>

#include "TarskRecords.h"

class CSqliteStore;

// The file, tables and record form of one kind of project.
struct ProjectTables {
  const char* fileName;        // in the base folder: "tour.db", "view.db"
  const char* logName;         // the store's name in the error log
  const char* createProjects;  // CREATE TABLE of Projects
  const char* createVideo;     // CREATE TABLE of ProjectVideo
  const char* projectKey;      // key column of Projects: "TourIndex", "ProjectID"
  const char* videoKey;        // key column of ProjectVideo: "ProjectIndex", "ProjectID"
  bool tourForm;               // tour form (with stay time), else view form
};

class CProjectStore {
public:
  explicit CProjectStore(const ProjectTables& tables);
  virtual ~CProjectStore();

  // Follows the logged-in user's base folder: a new folder drops the
  // projects held and opens its own file. With an empty folder there is no
  // file and every change fails.
  void FollowFolder(const QString& baseFolder);
  QString DatabasePath();

  // Reads every project of the file, replacing those held; false (the held
  // ones kept) when the projects cannot be selected.
  bool LoadProjects();
  int ProjectCount();

  // Copies of held projects; false when there is none.
  bool GetProject(int32_t key, Tarsk_ProjectInfo& out);
  // The first project with a key above key, for a caller's own walk.
  bool GetProjectAfter(int32_t key, Tarsk_ProjectInfo& out);
  // The walk that the exports share: lowest key first, then ascending.
  bool GetFirstProject(Tarsk_ProjectInfo& out);
  bool GetNextProject(Tarsk_ProjectInfo& out);
  // The first project in key order whose name equals name byte for byte;
  // false for a null name.
  bool FindProjectByName(const char* name, Tarsk_ProjectInfo& out);

  // Stores the record under a new key, the largest key held or in the file
  // plus 1 (1 for the first), which is written into the record. The new key,
  // or -1 when nothing was stored.
  int32_t AppendProject(Tarsk_ProjectInfo& record);
  // Replaces the held project of that key with the record (keeping the key).
  // False, the file untouched, when the key is not held or a write failed.
  bool EditProject(int32_t key, const Tarsk_ProjectInfo& record);
  // Removes the project's rows and the held project. False, everything
  // kept, when a delete failed; true also for a key that is not held.
  bool RemoveProject(int32_t key);

protected:
  // Called with the held project's copy while it is being removed, under
  // the lock of the projects held, just before it leaves them.
  virtual void ProjectRemoving(const Tarsk_ProjectInfo& record);
  // Held for every change of the file and the load; recursive, so that a
  // derived store can check and append under one hold.
  QRecursiveMutex* FileMutex() { return &m_fileMutex; }

private:
  using NameField = char[sizeof Tarsk_TourProject::Name];
  int32_t& Key(Tarsk_ProjectInfo& record) const;
  NameField& Name(Tarsk_ProjectInfo& record) const;
  const NameField& Name(const Tarsk_ProjectInfo& record) const;
  Tarsk_ProjectWindow* Windows(Tarsk_ProjectInfo& record) const;
  const Tarsk_ProjectWindow* Windows(const Tarsk_ProjectInfo& record) const;
  bool ReadProjects(CSqliteStore& store, QMap<int32_t, Tarsk_ProjectInfo>& projects) const;
  bool ReadWindows(CSqliteStore& store, Tarsk_ProjectInfo& record) const;
  bool WriteNew(CSqliteStore& store, int32_t key, const Tarsk_ProjectInfo& record) const;
  bool WriteChanged(CSqliteStore& store, int32_t key, const Tarsk_ProjectInfo& record) const;
  bool DeleteRows(CSqliteStore& store, int32_t key) const;
  int32_t NextKey(CSqliteStore& store);
  CProjectStore(const CProjectStore&) = delete;
  CProjectStore& operator=(const CProjectStore&) = delete;

  const ProjectTables m_tables;             // file, tables and form
  // Lock order: m_fileMutex before m_projectMutex.
  QRecursiveMutex m_fileMutex;              // guards m_folder and m_store; serialises changes and loads
  QString m_folder;                         // base folder followed
  std::shared_ptr<CSqliteStore> m_store;    // the file of that folder; none for an empty folder
  QRecursiveMutex m_projectMutex;           // guards the three below
  QMap<int32_t, Tarsk_ProjectInfo> m_projects;  // held projects by key
  int32_t m_walkKey = 0;                    // key the shared walk handed out last
  bool m_walkStarted = false;               // the shared walk has begun
};
