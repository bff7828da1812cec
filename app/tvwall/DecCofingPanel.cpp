#include "DecCofingPanel.h"

#include "widgets/PageTitle.h"

CDecCofingPanel::CDecCofingPanel(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Decoder"));
}
