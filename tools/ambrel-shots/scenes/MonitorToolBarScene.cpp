// Scene "monitortoolbar": the grid's tool bar above a grid of four cells, the
// four-window split chosen and the "More" menu open under its button.
#include "ShotSceneRegistry.h"
#include "liveview/MonitorToolBar.h"
#include "widgets/Skin.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QSize kSceneSize(760, 420);

// An idle cell as the grid shows it: the skin's background picture in a frame.
QLabel* idleCell(bool selected, QWidget* parent)
{
  auto* cell = new QLabel(parent);
  cell->setMinimumSize(120, 90);
  cell->setScaledContents(true);
  cell->setPixmap(skinPixmap(QStringLiteral("/icons/wnd_backgroud.png")));
  const QColor frame = selected ? skinColor(SkinVideoWidgetSelected) : skinColor(SkinDarkBorder);
  cell->setStyleSheet(QStringLiteral("QLabel{border:1px solid %1;}").arg(frame.name()));
  return cell;
}

QWidget* gridWithToolBar(QWidget* parent, CMonitorToolBar** toolBar)
{
  auto* page = new QWidget(parent);
  // Named as the grid, so that the skin gives it the grid's background.
  page->setObjectName(QStringLiteral("CVideoWnd"));
  page->setAttribute(Qt::WA_StyledBackground);
  page->setFixedSize(kSceneSize);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* cells = new QGridLayout;
  cells->setSpacing(2);
  for (int i = 0; i < 4; ++i)
    cells->addWidget(idleCell(i == 0, page), i / 2, i % 2);
  column->addLayout(cells, 1);
  *toolBar = new CMonitorToolBar(page);
  column->addWidget(*toolBar);
  return page;
}

// The menu is a window of its own: the picture puts it where it opens, under
// the button and kept inside the page.
QWidget* monitorToolBar(const ShotContext&)
{
  CMonitorToolBar* bar = nullptr;
  std::unique_ptr<QWidget> page(gridWithToolBar(nullptr, &bar));
  bar->widgets().splitAction[1]->trigger();
  page->ensurePolished();
  page->layout()->activate();
  QPixmap picture = page->grab();

  QMenu* menu = bar->widgets().more->menu();
  menu->ensurePolished();
  menu->adjustSize();
  const QPixmap menuPicture = menu->grab();
  const QToolButton* more = bar->widgets().more;
  const QPoint buttonTop = more->mapTo(page.get(), QPoint(0, 0));
  // The tool bar sits at the page's bottom, so the menu opens above the button.
  QPoint at(buttonTop.x() + more->width() - menu->width(), buttonTop.y() - menu->height());
  at.setX(qBound(0, at.x(), picture.width() - menu->width()));
  {
    QPainter painter(&picture);
    painter.drawPixmap(at, menuPicture);
  }
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  return label;
}

}  // namespace

AMBREL_SHOT_SCENE(QStringLiteral("monitortoolbar"), monitorToolBar);
