#include "RealPlayWidget.h"

#include "GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/PageTitle.h"

#include "TarskClient.h"

CRealPlayWidget::CRealPlayWidget(QWidget* parent, int firstWindow) : CDropWidget(parent), m_firstWindow(firstWindow)
{
  showPageTitle(this, tr("Monitor"));
  connect(this, &CRealPlayWidget::emitChangeWindowMode, this, &CRealPlayWidget::setWindowMode);
}

void CRealPlayWidget::setWindowMode(int windowCount)
{
  if (windowCount > 0)
    m_windowMode = windowCount;
}

void CRealPlayWidget::onTriggerFunction(int function)
{
  if (function == 2)
    toggleTour();
}

void CRealPlayWidget::toggleTour()
{
  if (Tarsk_Client_IsTouring() == 1)
    stopTour();
  else if (Tarsk_Client_GetTourProjectsCount() == 0) {
    FancyMessageBox::showMessage(tr("No tour projects"));
    emit emitUpdateTourStatus(false);
  } else
    startTour();
}

void CRealPlayWidget::stopTour()
{
  const int result = Tarsk_Client_StopTour();
  // Any page may stop the tour, also one that another page started.
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (auto* owner = qobject_cast<CRealPlayWidget*>(gateway->tourOwner()))
    disconnect(gateway, &CGlobalLogic::tourChangeWindowMode, owner, &CRealPlayWidget::emitChangeWindowMode);
  gateway->setTourOwner(nullptr);
  // A stop the core refused leaves the tour running.
  emit emitUpdateTourStatus(result <= 0);
}

void CRealPlayWidget::startTour()
{
  const int result = Tarsk_Client_StartTour(m_firstWindow);
  becomeTourOwner();
  emit emitUpdateTourStatus(result > 0);
}

void CRealPlayWidget::becomeTourOwner()
{
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (auto* previous = qobject_cast<CRealPlayWidget*>(gateway->tourOwner()))
    disconnect(gateway, &CGlobalLogic::tourChangeWindowMode, previous, &CRealPlayWidget::emitChangeWindowMode);
  gateway->setTourOwner(this);
  connect(gateway, &CGlobalLogic::tourChangeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode,
          Qt::UniqueConnection);
}
