/*
 * Keeps the view on its own proxy and lets callers change just the proxy's source, so the indexes
 * it emits belong to the proxy. A search sets the pattern first and then opens the top-level rows
 * that are left. A press goes to the base view first, which sets the current item, and is then
 * reported; a release is first tried as a check-box toggle.
 */
#include "MyFilterTreeView.h"

#include "MyFilterProxyModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>

CMyFilterTreeView::CMyFilterTreeView(QWidget* parent)
    : QTreeView(parent), m_proxy(new CMyFilterProxyModel(this))
{
  setObjectName("FileterTreeView");
  header()->hide();
  setAutoScroll(true);
  setRootIsDecorated(false);
  // The qualified call goes round the override, which would make the proxy its own source.
  QTreeView::setModel(m_proxy);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont smaller = font();
  smaller.setPointSize(9);
  setFont(smaller);
  connect(this, &QTreeView::expanded, this, &CMyFilterTreeView::onexpand_collapse);
  connect(this, &QTreeView::collapsed, this, &CMyFilterTreeView::onexpand_collapse);
}

CMyFilterTreeView::~CMyFilterTreeView()
{
  // The proxy goes before the base view, which still refers to it while it dies.
  QTreeView::setModel(nullptr);
  delete m_proxy;
}

QSize CMyFilterTreeView::sizeHint() const
{
  QSize hint = QTreeView::sizeHint();
  hint.setWidth(200);
  return hint;
}

void CMyFilterTreeView::setModel(QAbstractItemModel* model)
{
  m_proxy->setSourceModel(model);
}

void CMyFilterTreeView::setHideAll(bool hide)
{
  m_proxy->setHideAll(hide);
  // An empty pattern matches every row, so with the flag off the whole tree returns; with it on,
  // expand finds no rows to open.
  patternChanged(QString());
  expand();
}

void CMyFilterTreeView::expand()
{
  for (int row = 0; row < m_proxy->rowCount(); ++row) {
    const QModelIndex index = m_proxy->index(row, 0);
    if (!isExpanded(index))
      QTreeView::expand(index);
  }
}

void CMyFilterTreeView::onexpand_collapse()
{
  resizeColumnToContents(0);
}

// Only the dot is taken literally (device names and addresses carry dots); every
// other character keeps its regular-expression meaning.
void CMyFilterTreeView::patternChanged(const QString& text)
{
  QString pattern = text;
  // Typed as 10.0, the pattern becomes 10\.0 and so does not match 1000.
  pattern.replace(QLatin1String("."), QLatin1String("\\."));
  m_proxy->setFilterRegularExpression(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}

void CMyFilterTreeView::searchActived(const QString& text)
{
  patternChanged(text);
  expand();
}

void CMyFilterTreeView::mousePressEvent(QMouseEvent* event)
{
  QTreeView::mousePressEvent(event);
  const QModelIndex current = currentIndex();
  // A press beside the items can leave the old current item in place, so one outside its rectangle
  // is not reported.
  if (current.isValid() && !visualRect(current).contains(event->position().toPoint()))
    return;
  if (!current.isValid())
    return;
  if (event->buttons() == Qt::RightButton)
    emit rightClicked(current);
  else if (event->buttons() == Qt::LeftButton)
    emit leftClicked(current);
}

bool CMyFilterTreeView::toggleCheckAt(const QPoint& pos)
{
  const QModelIndex index = indexAt(pos);
  if (!index.isValid())
    return false;
  const QVariant state = index.data(Qt::CheckStateRole);
  if (!state.isValid())
    return false;
  // Both ends of the strip count: with left at 40, an x from 40 to 65 toggles.
  const int left = visualRect(index).left();
  if (pos.x() < left || pos.x() > left + kCheckStripWidth)
    return false;
  // A partly checked item becomes unchecked too.
  const auto next = state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
  model()->setData(index, next, Qt::CheckStateRole);
  emit checkChanged(index);
  return true;
}

void CMyFilterTreeView::mouseReleaseEvent(QMouseEvent* event)
{
  // A handled toggle ends here: the base view could pass the release on to the delegate, which
  // would flip a user-checkable box back.
  if (toggleCheckAt(event->position().toPoint()))
    return;
  QTreeView::mouseReleaseEvent(event);
}

void CMyFilterTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
  QTreeView::mouseDoubleClickEvent(event);
}

void CMyFilterTreeView::startDrag(Qt::DropActions)
{
  QTreeView::startDrag(Qt::CopyAction);
}
