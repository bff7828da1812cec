#include "TourNodeWidget.h"

#include "TourNodeWnd.h"
#include "gateway/FixedText.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CTourNodeWidget::CTourNodeWidget(QWidget* parent)
    : QWidget(parent),
      m_title(new QLabel),
      m_closeButton(new QToolButton),
      m_preview(new CTourNodeWnd)
{
  setFixedSize(kWidth, kHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_title->setFixedSize(kWidth - 20, 20);
  m_title->setContentsMargins(2, 0, 2, 0);
  // Name and stay time share a card's width: a smaller type keeps both.
  m_title->setObjectName(QStringLiteral("TourNodeTitle"));
  m_title->setStyleSheet(QStringLiteral("QLabel#TourNodeTitle { font-size: 11px; }"));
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
  setTitle(tr("Project 1"));
  connect(m_closeButton, &QToolButton::clicked, this, &CTourNodeWidget::onClose);
  connect(m_preview, &QToolButton::clicked, this, &CTourNodeWidget::onEdit);
}

void CTourNodeWidget::setProject(int projectId, const Tarsk_ProjectInfo& project)
{
  // One pass: a name holding "%3" stays as it is.
  setTitle(QStringLiteral("%1--%2 %3 %4")
               .arg(fixedText(project.Tour.Name, sizeof project.Tour.Name), tr("Stay"),
                    QString::number(project.Tour.StayTime), tr("S")));
  m_projectId = projectId;
  m_preview->setWindowCount(project.Tour.WindowMode);
}

void CTourNodeWidget::setTitle(const QString& text)
{
  m_fullTitle = text;
  // The style sheet's font, which polishing brings, is the one shown.
  m_title->ensurePolished();
  const int room = m_title->width() - m_title->contentsMargins().left() - m_title->contentsMargins().right();
  m_title->setText(m_title->fontMetrics().elidedText(text, Qt::ElideRight, room));
  // What the card cannot show in full it shows on hovering.
  m_title->setToolTip(m_title->text() == text ? QString() : text);
}

void CTourNodeWidget::onEdit()
{
  emit edit(m_projectId);
}

void CTourNodeWidget::onClose()
{
  emit remove(m_projectId);
}
