#pragma once

#include "TarskRecords.h"

#include <QWidget>

class CTourNodeWnd;
class QLabel;
class QToolButton;

// One tour project's card on the tour configuration page: the title with
// the name and the stay time, a close button that asks for the project's
// removal and a preview of its split that asks for it to be edited.
class CTourNodeWidget : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 135;

  explicit CTourNodeWidget(QWidget* parent = nullptr);

  void setProject(int projectId, const Tarsk_ProjectInfo& project);
  int projectId() const { return m_projectId; }
  // The whole title; the card shows as much of it as fits.
  QString title() const { return m_fullTitle; }
  CTourNodeWnd* preview() const { return m_preview; }
  QToolButton* closeButton() const { return m_closeButton; }

signals:
  void edit(int projectId);
  void remove(int projectId);

public slots:
  void onEdit();
  void onClose();

private:
  void setTitle(const QString& text);

  int m_projectId = -1;
  QString m_fullTitle;
  QLabel* m_title;
  QToolButton* m_closeButton;
  CTourNodeWnd* m_preview;
};
