/*
 * Keeps an overlay with an animated label above the table and ties it to the enabled state. Each
 * showing and each enabled change emits one of two signals, and the constructor's connections turn
 * these into showing or hiding the overlay and starting or stopping the movie.
 */
#include "LoadingTableView.h"

#include "Skin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

CLoadingTableView::CLoadingTableView(QWidget* parent)
    : QTableView(parent)
    , m_overlay(new QWidget(this))
    , m_label(new QLabel(m_overlay))
    , m_movie(new QMovie(skinPath() + "/image/loading_124_124.gif", QByteArray(), this))
{
  m_overlay->setWindowFlags(m_overlay->windowFlags() | Qt::WindowStaysOnTopHint);
  m_overlay->raise();
  auto* row = new QHBoxLayout(m_overlay);
  row->setAlignment(Qt::AlignCenter);
  m_label->setObjectName("PageDisabledForwordPic");
  m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_label->setFixedSize(kAnimationSize, kAnimationSize);
  m_label->setBaseSize(kAnimationSize, kAnimationSize);
  m_label->setAccessibleName(tr("Loading"));
  m_label->setMovie(m_movie);
  row->addWidget(m_label);
  if (m_movie->isValid())
    m_movie->start();
  connect(this, &CLoadingTableView::showLoading, m_overlay, &QWidget::show);
  connect(this, &CLoadingTableView::showLoading, m_movie, &QMovie::start);
  connect(this, &CLoadingTableView::hideLoading, m_overlay, &QWidget::hide);
  connect(this, &CLoadingTableView::hideLoading, m_movie, &QMovie::stop);
}

void CLoadingTableView::followEnabledState()
{
  if (isEnabled())
    emit hideLoading();
  else
    emit showLoading();
}

void CLoadingTableView::resizeEvent(QResizeEvent* event)
{
  // The overlay is in no layout, so it covers the table only if it is given the view's size on
  // each resize.
  m_overlay->resize(size());
  QTableView::resizeEvent(event);
}

void CLoadingTableView::showEvent(QShowEvent* event)
{
  m_overlay->raise();
  followEnabledState();
  QTableView::showEvent(event);
}

void CLoadingTableView::changeEvent(QEvent* event)
{
  // Qt sends this event for a disabled or enabled parent as well, so the overlay follows the
  // effective state.
  if (event->type() == QEvent::EnabledChange)
    followEnabledState();
  QTableView::changeEvent(event);
}
