#pragma once

#include <QToolButton>

// A tool button that reports its press and its release with a command number,
// so that a PTZ movement can start on the press and stop on the release.
class CCommandButton : public QToolButton {
  Q_OBJECT

public:
  explicit CCommandButton(QWidget* parent = nullptr);

  void setCommandId(int id) { m_commandId = id; }
  int commandId() const { return m_commandId; }

signals:
  // (command id, 1 on a left press; on a left release the check state of a
  // checkable button, else 0)
  void clicked(int id, int value);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int m_commandId = 0;
};
