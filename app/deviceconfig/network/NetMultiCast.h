// The multicast form: an empty widget that holds no record yet.
#pragma once

#include <QWidget>

class CNetMultiCast : public QWidget {
  Q_OBJECT

public:
  explicit CNetMultiCast(QWidget* parent = nullptr);
};
