// The data of a channel dragged from the e-map page's channel list onto a
// map: the camera's id under the format "id".
#pragma once

#include <QMimeData>
#include <QStringList>

class MyMimeData : public QMimeData {
  Q_OBJECT

public:
  MyMimeData();

  // "mydata" and "id", whatever was set; other formats as QMimeData has them.
  bool hasFormat(const QString& mimeType) const override;
  QStringList formats() const override;

private:
  const QStringList m_formats;
};
