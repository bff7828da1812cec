// A page of the hub that holds configuration pages as tabs under one row of
// Apply, OK and Cancel: Apply saves the tab that is shown, OK saves it and
// returns to the function panel, Cancel returns. Each tab loads its own
// record when it becomes visible; showing the container brings the first tab
// to the front. Apply and OK follow the shown tab's canSave().
#pragma once

#include <QList>
#include <QWidget>

class CConfigPageBase;
class QGridLayout;
class QTabWidget;
class QToolButton;

class CConfigTabContainer : public QWidget {
  Q_OBJECT

public:
  explicit CConfigTabContainer(QWidget* parent = nullptr);

  QTabWidget* tabWidget() const { return m_tabs; }
  QToolButton* applyButton() const { return m_apply; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }
  // The configuration page of the tab that is shown; null for none.
  CConfigPageBase* currentPage() const;

signals:
  void returnToMainPanel();

public slots:
  void onApply();
  void onOk();
  void onCancel();
  void onTabChanged(int index);

protected:
  // Adds a page (made with the container as its parent) as the next tab.
  void addTab(CConfigPageBase* page, const QString& title);
  // A tab that only names what the container will hold, for a container
  // whose pages are not built yet.
  void addPlaceholderTab(const QString& title);
  // Whether Apply and OK save the tab at all; a page that never saves is
  // only left by OK.
  virtual bool savesTab(const CConfigPageBase* page) const;
  // Asked before a tab is saved; false leaves it unsaved.
  virtual bool confirmSave(CConfigPageBase* page);
  // Whether OK returns to the panel while no page is shown (a device that
  // offers none of the container's pages); Apply then saves nothing.
  virtual bool leavesWithoutPage() const { return false; }
  void showEvent(QShowEvent* event) override;
  QGridLayout* grid() const { return m_grid; }
  // Apply and OK follow the shown tab.
  void updateButtons();

private:
  // Saves the shown tab; true when its record was sent.
  bool saveCurrent();

  QTabWidget* m_tabs;
  QGridLayout* m_grid;
  QToolButton* m_apply;
  QToolButton* m_ok;
  QToolButton* m_cancel;
};
