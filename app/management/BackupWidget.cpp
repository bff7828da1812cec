#include "BackupWidget.h"

#include "widgets/PageTitle.h"

CBackupWidget::CBackupWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Backup"));
}
