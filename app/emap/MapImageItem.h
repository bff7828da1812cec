// The link to a sub-map on its parent map: a label item with the map icon
// and the sub-map's name. A double click on it shows the sub-map.
#pragma once

#include "emap/MapLabelItem.h"

class CMapImageItem : public CMapLabelItem {
  Q_OBJECT

public:
  CMapImageItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent = nullptr);

  void drawIcon(QPainter* painter) override;

private:
  QIcon m_mapIcon;
};
