#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QToolButton;

// The button row under a monitor page's video area: one button per split
// and, unless left out, the functions maximise, save view and tour. It keeps
// no state of its own; the page acts on the signals.
class CVToolBtnPanel : public QWidget {
  Q_OBJECT

public:
  // The function ids, which are also the function buttons' group ids.
  enum Function { FuncMaximize = 0, FuncSaveView = 1, FuncTour = 2 };

  // windowCounts holds the splits in button order, count entries of them.
  CVToolBtnPanel(const int* windowCounts, int count, QWidget* parent = nullptr, bool withoutFunctions = false);

  QButtonGroup* splitButtons() const { return m_splitGroup; }
  QButtonGroup* functionButtons() const { return m_functionGroup; }  // none without functions
  QToolButton* tourButton() const { return m_tourButton; }           // none without functions

signals:
  void changeWindowMode(int windows);
  void triggerFunction(int function);
  void updateTourStatus(bool running);

public slots:
  void onUpdateTourStatus(bool running);

private:
  QGroupBox* createGroup(int horizontalMargin, QSizePolicy::Policy vertical);
  void addSplitButtons(const int* windowCounts, int count);
  void addFunctionButtons(QHBoxLayout* mainLayout);
  QToolButton* createButton(QWidget* parent, QSize size, const QString& iconFile, const QString& tip);

  QGroupBox* m_splitBox = nullptr;
  QButtonGroup* m_splitGroup = nullptr;
  QButtonGroup* m_functionGroup = nullptr;
  QToolButton* m_tourButton = nullptr;
};
