/*
 * Lays out a tab widget above three shared buttons and passes their clicks to whichever page is in
 * front. Saving runs through saveCurrent(), which checks the page, asks for confirmation, starts
 * the save and reports whether it was sent; onOk() leaves on that result. Tab changes and each
 * page's saveStateChanged signal lead to updateButtons(), which applies the same conditions to the
 * buttons, so a change to one has to be matched in the other.
 */
#include "ConfigTabContainer.h"

#include "ConfigPageBase.h"
#include "ConfigPageLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CConfigTabContainer::CConfigTabContainer(QWidget* parent)
    : QWidget(parent),
      m_tabs(new QTabWidget(this)),
      m_grid(new QGridLayout(this)),
      m_apply(CConfigPageLayout::commonButton(CConfigPageLayout::tr("Apply"), this)),
      m_ok(CConfigPageLayout::commonButton(CConfigPageLayout::tr("OK"), this)),
      m_cancel(CConfigPageLayout::commonButton(CConfigPageLayout::tr("Cancel"), this))
{
  m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // 80 x 35 at least, as commonButton makes them: a longer translation
  // ("Übernehmen") widens its button instead of being cut.
  for (QToolButton* button : {m_apply, m_ok, m_cancel})
    button->setAccessibleName(button->text());
  // Takes the spare width of the button row and so pushes the three buttons to the right.
  auto* filler = new QFrame(this);
  filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_grid->addWidget(m_tabs, 0, 0, 1, 4);
  m_grid->addWidget(filler, 1, 0);
  m_grid->addWidget(m_apply, 1, 1);
  m_grid->addWidget(m_ok, 1, 2);
  m_grid->addWidget(m_cancel, 1, 3);
  connect(m_apply, &QToolButton::clicked, this, &CConfigTabContainer::onApply);
  connect(m_ok, &QToolButton::clicked, this, &CConfigTabContainer::onOk);
  connect(m_cancel, &QToolButton::clicked, this, &CConfigTabContainer::onCancel);
  // Connected after onCancel, and Qt calls slots in the order of connection, so onCancel runs
  // before the panel is told to return.
  connect(m_cancel, &QToolButton::clicked, this, &CConfigTabContainer::returnToMainPanel);
  connect(m_tabs, &QTabWidget::currentChanged, this, &CConfigTabContainer::onTabChanged);
  updateButtons();
}

void CConfigTabContainer::addTab(CConfigPageBase* page, const QString& title)
{
  m_tabs->addTab(page, title);
  // A container that rebuilds its tabs adds the same page again.
  connect(page, &CConfigPageBase::saveStateChanged, this, &CConfigTabContainer::updateButtons, Qt::UniqueConnection);
  // Needed besides the currentChanged signal, which stays silent when a tab is added behind the
  // current one.
  updateButtons();
}

void CConfigTabContainer::addPlaceholderTab(const QString& title)
{
  auto* tab = new QWidget(m_tabs);
  CConfigPageLayout::placeholderBody(tab, title, false);
  m_tabs->addTab(tab, title);
}

CConfigPageBase* CConfigTabContainer::currentPage() const
{
  // Null for a placeholder tab too, as that is a plain QWidget.
  return qobject_cast<CConfigPageBase*>(m_tabs->currentWidget());
}

bool CConfigTabContainer::savesTab(const CConfigPageBase* page) const
{
  return page->saves();
}

bool CConfigTabContainer::confirmSave(CConfigPageBase*)
{
  return true;
}

bool CConfigTabContainer::saveCurrent()
{
  CConfigPageBase* page = currentPage();
  // The order matters: confirmSave() comes last, so it is not asked about a tab that could not be
  // saved anyway.
  if (!page || !savesTab(page) || !page->canSave() || !confirmSave(page))
    return false;
  page->onSaveConfig();
  return page->saveSent();
}

void CConfigTabContainer::onApply()
{
  saveCurrent();
}

void CConfigTabContainer::onOk()
{
  // A tab that saves nothing is only left; one that saves, once it has.
  CConfigPageBase* page = currentPage();
  // saveCurrent() stands last so that it runs only when neither way of leaving without a save
  // applies.
  if ((page && !savesTab(page)) || (!page && leavesWithoutPage()) || saveCurrent())
    emit returnToMainPanel();
}

void CConfigTabContainer::onCancel() {}

void CConfigTabContainer::onTabChanged(int)
{
  updateButtons();
}

void CConfigTabContainer::updateButtons()
{
  CConfigPageBase* page = currentPage();
  const bool saves = page && savesTab(page) && page->canSave();
  m_apply->setEnabled(saves);
  m_ok->setEnabled(saves || (page && !savesTab(page)) || (!page && leavesWithoutPage()));
}

void CConfigTabContainer::showEvent(QShowEvent* event)
{
  // Spontaneous show events come from the window system, such as restoring a minimised window;
  // those keep the user's current tab.
  if (!event->spontaneous())
    m_tabs->setCurrentIndex(0);
  QWidget::showEvent(event);
}
