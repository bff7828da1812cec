// The tour projects of the logged-in user, kept in tour.db of the user's
// folder: a name, a stay time, a window layout and what each of up to 64
// windows shows. The exports list and change them through the data hub; the
// tour runner walks them by index with GetProjectAfter, on a walk of its own.
#pragma once

#include "store/ProjectStore.h"

class CTourInfoManager : public CProjectStore {
public:
  // The single store, made at the first call (no lock); it has no file until
  // it follows a user's folder.
  static CTourInfoManager* GetInstance();
  static void Release();

private:
  CTourInfoManager();
  ~CTourInfoManager() override;

  static CTourInfoManager* s_instance;
};
