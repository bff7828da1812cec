#pragma once

#include <QLineEdit>

// The search box's edit field; with the mouse-focus flag it takes the focus only
// from a click, never from the activation of its window or a popup.
class HintLineEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit HintLineEdit(QWidget* parent = nullptr);

  bool mouseFocusOnly() const { return m_mouseFocusOnly; }
  void setMouseFocusOnly(bool on);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  Qt::FocusPolicy m_defaultFocusPolicy;
  bool m_mouseFocusOnly = false;
};
