/*
 * Declares the state and event handlers that title bars share, and leaves minimising, maximising
 * and closing to a subclass through three pure virtual slots. The subclass works on the protected
 * state directly, while other code reads it through the inline getters. isMaximized() reports the
 * bar's own m_maximized flag and does not ask the host.
 */
#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QToolButton;

// The abstract title bar of a frameless window: title, minimise, maximise and close
// buttons, moving the host by a drag and toggling maximisation by a double click.
class CTitleBar : public QFrame {
  Q_OBJECT

public:
  explicit CTitleBar(QWidget* host);

  void setSkin(const QString& skinFolder);
  void setTextColor(const QColor& color);
  void setMinimizeHidden(bool hidden);

  QString title() const { return m_title; }
  bool isMaximized() const { return m_maximized; }
  QWidget* host() const { return m_host; }
  QToolButton* minimizeButton() const { return m_minButton; }
  QToolButton* maximizeButton() const { return m_maxButton; }
  QToolButton* closeButton() const { return m_closeButton; }

public slots:
  void setTitle(const QString& title);
  virtual void onMinimal() = 0;
  virtual void onMaxNormal(bool maximize) = 0;
  // A slot for signals that carry no argument. It passes false through the virtual overload, so
  // the subclass's version runs. An override of onMaxNormal(bool) hides this one in calls made on
  // the subclass type.
  void onMaxNormal() { onMaxNormal(false); }
  virtual void onClose() = 0;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

  void setTextAlignment(int flags) { m_textAlignment = flags; }
  void setButtonTexts();
  static QIcon skinFolderIcon(const QString& skinFolder, const QString& relative);

  bool m_maximized = false;
  QRect m_normalGeometry;  // the host's geometry before it was maximised
  QColor m_textColor = Qt::black;
  QString m_title = QStringLiteral("test title");
  int m_textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  QPixmap m_logo;
  bool m_dragging = false;
  QPoint m_hostPosAtPress;
  QPoint m_mousePosAtPress;  // global
  QSize m_buttonSize{20, 20};
  // This pointer and the three button pointers have no default value, so the constructor must set
  // them before a getter is used.
  QWidget* m_host;
  QToolButton* m_minButton;
  QToolButton* m_maxButton;
  QToolButton* m_closeButton;
  bool m_minimizeHidden = false;

private:
  QToolButton* makeButton(const char* objectName);
  void layoutButtons();
};
