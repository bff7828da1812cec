#include "UartConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

cuartconfig::cuartconfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("cuartconfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_UART, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("UART"));
  connect(cancel, &QToolButton::clicked, this, &cuartconfig::returnToMainPanel);
}
