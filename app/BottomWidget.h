#pragma once

#include <QWidget>

class QLabel;

// The main window's status strip: who is logged in and the time. The window
// keeps it hidden.
class CBottomWidget : public QWidget {
  Q_OBJECT

public:
  explicit CBottomWidget(QWidget* parent = nullptr);

private:
  QLabel* addLabel(const QString& objectName, const QString& text, bool centred);

  QWidget* m_row;  // "horizontalLayoutWidget", holds the four labels
};
