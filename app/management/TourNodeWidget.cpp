#include "TourNodeWidget.h"

#include "FixedText.h"
#include "TourNodeWnd.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CTourNodeWidget::CTourNodeWidget(QWidget* parent)
    : QWidget(parent),
      m_title(new QLabel(tr("Project 1"))),
      m_closeButton(new QToolButton),
      m_preview(new CTourNodeWnd)
{
  setFixedSize(kWidth, kHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_title->setFixedHeight(20);
  // Names come from the store: shown as they are, never as markup.
  m_title->setTextFormat(Qt::PlainText);
  auto* filler = new QFrame;
  filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_closeButton->setObjectName(QStringLiteral("TabCloseButton"));
  m_closeButton->setFixedSize(20, 20);
  m_closeButton->setToolTip(tr("Delete"));
  m_closeButton->setAccessibleName(tr("Delete"));
  m_preview->setToolTip(tr("Edit"));
  m_preview->setAccessibleName(tr("Edit"));
  grid->addWidget(m_title, 0, 0);
  grid->addWidget(filler, 0, 1);
  grid->addWidget(m_closeButton, 0, 2);
  grid->addWidget(m_preview, 1, 0, 1, 3);
  connect(m_closeButton, &QToolButton::clicked, this, &CTourNodeWidget::onClose);
  connect(m_preview, &QToolButton::clicked, this, &CTourNodeWidget::onEdit);
}

void CTourNodeWidget::setProject(int projectId, const Tarsk_ProjectInfo& project)
{
  // One pass: a name holding "%3" stays as it is.
  m_title->setText(QStringLiteral("%1--%2 %3 %4")
                       .arg(fixedText(project.Tour.Name, sizeof project.Tour.Name), tr("Stay"),
                            QString::number(project.Tour.StayTime), tr("S")));
  m_projectId = projectId;
  m_preview->setWindowCount(project.Tour.WindowMode);
}

QString CTourNodeWidget::title() const
{
  return m_title->text();
}

void CTourNodeWidget::onEdit()
{
  emit edit(m_projectId);
}

void CTourNodeWidget::onClose()
{
  emit remove(m_projectId);
}
