// A region mask on the overlay page's preview: a white rectangle the operator
// moves, resizes and closes inside the preview. The page reads its geometry
// and visibility when it saves.
#pragma once

#include "liveview/FramelessWidget.h"

#include <QRect>

class CRegionalCoverageWidget : public CFramelessWidget {
  Q_OBJECT

public:
  CRegionalCoverageWidget(const QRect area, QWidget* parent);
};
