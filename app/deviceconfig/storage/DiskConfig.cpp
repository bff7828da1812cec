#include "DiskConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CDiskConfig::CDiskConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CDiskConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_STORAGE, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Disk Manager"));
  connect(cancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
}

void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long, int, int, int) {}
