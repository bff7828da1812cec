#include "ExceptionHandling.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CExceptionHandling::CExceptionHandling(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CExceptionHandling"));
  setConfigBuffer(CFG_TYPE_ABNORMAL_ALARM, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Abnormality"));
  connect(cancel, &QToolButton::clicked, this, &CExceptionHandling::returnToMainPanel);
}

void CExceptionHandling::onSaveConfig() {}
