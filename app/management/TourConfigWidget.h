#pragma once

#include "gateway/GlobalLogic.h"
#include "widgets/DropWidget.h"

#include <QMap>

class CTourNodeWidget;
class CTourProjectConfig;
class QGridLayout;
class QToolButton;

// The main window's "Tour Config" page: the logged-in user's tour projects
// as cards, six to a line, followed by the Add button. A card's preview
// opens the project in the editor, its close button deletes the project
// unless a tour is running.
class CTourConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  static constexpr int kCardsPerLine = 6;

  explicit CTourConfigWidget(QWidget* parent = nullptr);

  QGridLayout* cardGrid() const { return m_grid; }
  QToolButton* addButton() const { return m_addButton; }
  const QMap<int, CTourNodeWidget*>& cards() const { return m_cards; }
  // Null until a project was first opened.
  CTourProjectConfig* editor() const { return m_editor; }

public slots:
  void onAddProject();
  void onEditProject(int projectId);
  void onRemoveProject(int projectId);
  void onProjectAdded(Tarsk_ProjectInfo project);
  void onProjectRemoved(int projectId);
  void onProjectEdited(Tarsk_ProjectInfo project);

private:
  // The k-th card (from 0) takes the two grid rows 2 * (k / 6) and below.
  void placeCard(CTourNodeWidget* card, int k);
  // Behind n cards: the lower half of the slot after the last one.
  void placeAddButton(int n);

  QGridLayout* m_grid = nullptr;
  QToolButton* m_addButton = nullptr;
  QMap<int, CTourNodeWidget*> m_cards;  // by project id, ascending
  CTourProjectConfig* m_editor = nullptr;
};
