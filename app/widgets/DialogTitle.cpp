/*
 * Drives the host window from the title bar's buttons: maximising remembers the host's geometry so
 * that restoring can bring it back, and closing hides the host before closed() goes out.
 */
#include "DialogTitle.h"

#include <QScreen>
#include <QToolButton>

CDialogTitle::CDialogTitle(QWidget* host) : CTitleBar(host)
{
  m_minButton->hide();
}

void CDialogTitle::setSkin(const QString& skinFolder)
{
  m_skinFolder = skinFolder;
  CTitleBar::setSkin(skinFolder);
  setTextAlignment(Qt::AlignCenter);
  update();
}

void CDialogTitle::onMinimal()
{
  m_host->showMinimized();
}

// The argument is the button's state; the bar's own state decides the direction.
void CDialogTitle::onMaxNormal(bool)
{
  if (m_maximized) {
    m_host->setGeometry(m_normalGeometry);
    m_maxButton->setIcon(skinFolderIcon(m_skinFolder, "/buttons/sys_max.png"));
  } else {
    // Saved before the resize below, which would otherwise overwrite the geometry to restore.
    m_normalGeometry = m_host->geometry();
    if (QScreen* screen = m_host->screen())
      m_host->setGeometry(screen->availableGeometry());
    m_maxButton->setIcon(skinFolderIcon(m_skinFolder, "/buttons/sys_normal.png"));
  }
  m_maximized = !m_maximized;
  setButtonTexts();
  // Uses the flag just flipped, so the button matches the bar whatever argument came in.
  m_maxButton->setChecked(m_maximized);
}

void CDialogTitle::onClose()
{
  m_host->hide();
  emit closed();
}
