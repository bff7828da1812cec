#include "RecordSettings.h"

#include "widgets/PageTitle.h"

CRecordSettings::CRecordSettings(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Record Settings"));
}
