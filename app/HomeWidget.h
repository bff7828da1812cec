#pragma once

#include "widgets/DropWidget.h"

#include <QIcon>
#include <QString>

class CButtonPanel;

// The first page of every main window: three titled groups of function
// buttons; a click asks the window to open that function.
class CHomeWidget : public CDropWidget {
  Q_OBJECT

public:
  // The button groups, as the main window names them.
  enum Group { GeneralFunctions = 0, ConfigManager = 1, Extensions = 2 };

  explicit CHomeWidget(QWidget* parent = nullptr);

  // A 100 x 100 button on the group's panel; the id used, or -1 and no button
  // for an unknown group.
  int addFunctionButton(int group, const QString& name, const QString& tipText, const QIcon& icon, int id);

  CButtonPanel* panel(int group) const;

signals:
  void selectedFuction(int functionId);

public slots:
  // The Monitor button opens the first free monitor page, the last one when
  // all are in use; every other id passes as it is.
  void onFuctionSelected(int id);

private:
  CButtonPanel* addPanel(const QString& title);

  CButtonPanel* m_configManager = nullptr;     // group 1
  CButtonPanel* m_generalFunctions = nullptr;  // group 0
  CButtonPanel* m_extensions = nullptr;        // group 2
};
