// The small always-on-top window beside the main window with the number of
// unprocessed alarms and an alarm animation that runs while there are any.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QMenu;
class QMovie;

class CDesktopInfoTipWidget : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaskRadius = 27;
  static constexpr int kStartWidth = 141;
  static constexpr int kStartHeight = 45;

  explicit CDesktopInfoTipWidget(QWidget* parent = nullptr);

  QLabel* movieLabel() const { return m_labelMovie; }
  QLabel* infoLabel() const { return m_labelInfo; }
  QMovie* movie() const { return m_movie; }
  // The context menu while it runs, else null.
  QMenu* contextMenu() const { return m_contextMenu; }
  // Shown no more for the rest of the run once the operator hid it.
  bool hiddenByOperator() const { return m_hiddenByOperator; }

signals:
  void showFunction(int functionId);

public slots:
  // (total number of alarms, number of unprocessed alarms)
  void onUpdateUnprocessedInfoNum(int total, int unprocessed);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildForm();
  void loadAnimation();
  void setNumberColor(const QColor& color);
  void runContextMenu(const QPoint& globalPos);
  void hideByOperator();

  QLabel* m_labelMovie;
  QLabel* m_labelInfo;
  QMovie* m_movie;
  QMenu* m_contextMenu = nullptr;
  bool m_hiddenByOperator = false;

  static QPoint s_dragOffset;  // mouse minus top-left corner at the last left press
};
