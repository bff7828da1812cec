/*
 * Builds the input files of the e-map's tests, reads files back for their checks, and turns a
 * scene point into the two drag events a view gets at the end of a drag. Both writers make the
 * target's folder first and tell failure by their result, while the reader gives the same empty
 * array for a file that cannot be opened and for an empty one.
 */
#include "EMapTestSupport.h"

#include "common/PathHelpers.h"
#include "emap/EMapView.h"
#include "emap/MyMimeData.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace EMapTest {

bool writePicture(const QString& path, const QSize& size, const QColor& colour)
{
  if (!makePath(QFileInfo(path).absolutePath()))
    return false;
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The format is passed rather than left to Qt's guess from the suffix, so plan.gif or a name
  // without a suffix still gets PNG bytes.
  return image.save(path, suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPG" : "PNG");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  if (!makePath(QFileInfo(path).absolutePath()))
    return false;
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPoint viewportPoint(const CEMapView* view, const QPointF& scenePoint)
{
  return view->mapFromScene(scenePoint);
}

bool dropCamera(CEMapView* view, const QString& cameraId, const QPoint& scenePoint)
{
  // It can live on the stack because sendEvent() delivers both events before it returns.
  MyMimeData data;
  data.setData(QStringLiteral("id"), cameraId.toUtf8());
  const QPoint at = viewportPoint(view, scenePoint);
  // A widget takes a drop only after it took the drag's entry.
  QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &enter);
  QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &drop);
  return drop.isAccepted();
}

}  // namespace EMapTest
