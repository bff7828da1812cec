// What the e-map's tests share: pictures written as real files, a map file
// written by hand, and drops delivered as a drag from the channel list ends.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

class CEMapView;

namespace EMapTest {

// Writes a picture of that size (PNG unless the name says otherwise).
bool writePicture(const QString& path, const QSize& size, const QColor& colour = QColor(0xE0, 0xE0, 0xD0));
// Writes bytes into a file, making its folders.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Lets a drag carrying the camera id in (as the page's drag does) and
// drops it at a scene point of the view; whether the view took the drop.
bool dropCamera(CEMapView* view, const QString& cameraId, const QPoint& scenePoint);
// The view's point (viewport coordinates) over a scene point.
QPoint viewportPoint(const CEMapView* view, const QPointF& scenePoint);

}  // namespace EMapTest
