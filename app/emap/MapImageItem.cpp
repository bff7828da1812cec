/*
 * Hands the sub-map's element to the label item's code and replaces only two things: the label's
 * text and the icon drawn before it.
 */
#include "emap/MapImageItem.h"

#include "emap/MapDocument.h"
#include "widgets/Skin.h"

#include <QPainter>

CMapImageItem::CMapImageItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent)
    : CMapLabelItem(element, editable, parent), m_mapIcon(skinIcon(QStringLiteral(":/images/map.png")))
{
  setLabel(QStringLiteral("%1:%2").arg(tr("Map"), CMapDocument::attribute(element, "name")));
}

void CMapImageItem::drawIcon(QPainter* painter)
{
  m_mapIcon.paint(painter, iconRect());
}
