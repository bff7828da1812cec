// The view projects of the logged-in user, kept in view.db of the user's
// folder: a saved live-view layout with a name, a window count and what each
// of up to 64 windows showed. A removal tells the application first (event
// 3/22) with the project that goes.
#pragma once

#include "store/ProjectStore.h"

class CViewProjectInfoManager : public CProjectStore {
public:
  // The single store, made at the first call (no lock); it has no file until
  // it follows a user's folder.
  static CViewProjectInfoManager* GetInstance();
  static void Release();

  // Appends the record unless a project already has its name, checked and
  // appended under one hold so that two callers cannot both add the name.
  // The new id; -33 the name is taken; -1 nothing stored.
  int32_t AppendNamedProject(Tarsk_ProjectInfo& record);

protected:
  // Raises event 3/22 with the project, on the removing thread.
  void ProjectRemoving(const Tarsk_ProjectInfo& record) override;

private:
  CViewProjectInfoManager();
  ~CViewProjectInfoManager() override;

  static CViewProjectInfoManager* s_instance;
};
