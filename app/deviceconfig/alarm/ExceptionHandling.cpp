#include "ExceptionHandling.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CExceptionHandling::CExceptionHandling(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CExceptionHandling"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_ABNORMAL_ALARM, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Abnormality"));
  connect(cancel, &QToolButton::clicked, this, &CExceptionHandling::returnToMainPanel);
}
