#include "PlaybackWidget.h"

#include "widgets/PageTitle.h"

CPlaybackWidget::CPlaybackWidget(QWidget* parent, int firstWindow) : CDropWidget(parent), m_firstWindow(firstWindow)
{
  showPageTitle(this, tr("Playback"));
}
