// The disk page: the bound device's disks and partitions and the
// operations on them (type 32). Its form comes later; until then it shows
// its title and returns.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CDiskConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 4968;

  explicit CDiskConfig(QWidget* parent = nullptr);

signals:
  // A second load request, handled as getConfig.
  void getConfigByRefush(int type, char* buffer, int size);

public slots:
  // The result of a save of the disk record or of a disk operation.
  void onUpdateSaveOpertionStorageInfoResult(long device, int channel, int type, int result);
};
