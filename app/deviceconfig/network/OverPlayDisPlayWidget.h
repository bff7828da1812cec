// An empty widget of the network service pages, 400 x 300, that nothing
// places.
#pragma once

#include <QWidget>

class COverPlayDisPlayWidget : public QWidget {
  Q_OBJECT

public:
  explicit COverPlayDisPlayWidget(QWidget* parent = nullptr);
};
