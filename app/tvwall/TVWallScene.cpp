/*
 * Shows one TV-wall scheme as decoder boxes and keeps the scheme's window records in step as
 * decoders are dropped and removed. A map from device id to box is how removal, clearing, edit
 * status and connection changes find a box, so it holds one per decoder. Loading fills the map
 * from the scheme, a drop in edit status adds a record with its box, and a removal takes both
 * away. The scheme owns the records and has to outlive its showing here.
 */
#include "TVWallScene.h"

#include "DecoderItem.h"
#include "PreProgram.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemModelDrag.h"
#include "widgets/ModelRoles.h"

#include <QBrush>
#include <QGraphicsSceneDragDropEvent>

namespace {

bool isDecoder(const ItemModelDragRecord& record)
{
  return record.role(ItemRole::DeviceType).toInt() == TreeDeviceType::Decoder;
}

}  // namespace

QTVWallScene::QTVWallScene(QObject* parent) : QGraphicsScene(parent)
{
  setBackgroundBrush(QBrush(Qt::black));
}

QTVWallScene::~QTVWallScene()
{
  clear();
}

QStringList QTVWallScene::mimeTypes() const
{
  return {CItemModelDrag::format()};
}

bool QTVWallScene::decoderLoggedIn(long device)
{
  Tarsk_DeviceInfo info{};
  // A device that is not found counts as logged out, so its box is grey.
  return CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info) == 1 && info.LoginHandle > 0;
}

// The record must not be null, and its device must have no box yet: the map entry is overwritten,
// and both callers check this first.
CDecoderItem* QTVWallScene::addBox(PreProgramWnd* wnd, bool editable)
{
  auto* box = new CDecoderItem;
  // This call also sets the online colour, so the decoder's present colour has to be set after it.
  box->setPreProgramWnd(wnd);
  // A box starts in the colour its decoder has now; the connection signals
  // keep it so from then on.
  box->setFillColor(decoderLoggedIn(wnd->devID) ? CDecoderItem::kOnlineColor : CDecoderItem::kOfflineColor);
  box->setEditable(editable);
  addItem(box);
  connect(box, &CDecoderItem::doubleClicked, this, &QTVWallScene::doubleClicked);
  connect(box, &CDecoderItem::rightClicked, this, &QTVWallScene::rightClicked);
  m_decoderItems[wnd->devID] = box;
  return box;
}

void QTVWallScene::loadPreProgram(PreProgram* scheme)
{
  if (!scheme)
    return;
  // clear resets m_preProgram, so it comes before the new scheme is stored. It leaves the records
  // alone, which lets the same scheme be loaded again.
  clear();
  m_preProgram = scheme;
  for (PreProgramWnd* wnd : std::as_const(scheme->windows)) {
    // One box per decoder: a box for a second record would be one that no
    // removal, clearing or connection signal could reach.
    if (wnd && m_decoderItems.count(wnd->devID) == 0)
      addBox(wnd, false);
  }
  // The boxes were added as not editable; this brings them to the status the scene already had.
  setEditStatus(m_editStatus);
}

// Hides the clear of QGraphicsScene and deletes the boxes in the map, while the records stay with
// the scheme. removeItem hands a box over to the caller, hence the delete.
void QTVWallScene::clear()
{
  for (auto& [device, box] : m_decoderItems) {
    removeItem(box);
    delete box;
  }
  m_decoderItems.clear();
  m_preProgram = nullptr;
}

void QTVWallScene::setEditStatus(bool editing)
{
  m_editStatus = editing;
  for (auto& [device, box] : m_decoderItems)
    box->setEditable(editing);
}

CDecoderItem* QTVWallScene::decoderItem(long device) const
{
  const auto found = m_decoderItems.find(static_cast<qint32>(device));
  return found == m_decoderItems.end() ? nullptr : found->second;
}

bool QTVWallScene::removeDecoder(long device)
{
  const auto found = m_decoderItems.find(static_cast<qint32>(device));
  if (found == m_decoderItems.end() || !found->second)
    return false;
  CDecoderItem* box = found->second;
  m_decoderItems.erase(found);
  removeItem(box);
  // The box's own right click may have led here: it goes once its handler
  // has returned.
  box->deleteLater();
  if (m_preProgram) {
    QList<PreProgramWnd*>& windows = m_preProgram->windows;
    // Goes backwards because takeAt shifts the later entries down. Every record of the device
    // goes, including a second one that got no box on loading.
    for (int i = windows.size() - 1; i >= 0; --i) {
      if (windows[i] && windows[i]->devID == static_cast<qint32>(device))
        delete windows.takeAt(i);
    }
  }
  return true;
}

void QTVWallScene::onDeviceConnect(long device)
{
  if (CDecoderItem* box = decoderItem(device))
    box->setFillColor(CDecoderItem::kOnlineColor);
}

void QTVWallScene::onDeviceDisconnect(long device)
{
  if (CDecoderItem* box = decoderItem(device))
    box->setFillColor(CDecoderItem::kOfflineColor);
}

void QTVWallScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
  QGraphicsScene::dragEnterEvent(event);
  if (!event->mimeData() || !event->mimeData()->hasFormat(mimeTypes().constFirst()))
    return;
  for (const ItemModelDragRecord& record : CItemModelDrag::records(event->mimeData()))
    m_dragAccepted = isDecoder(record);
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void QTVWallScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
  // Uses what dragEnterEvent found, so the records are not decoded again at each move.
  if (m_dragAccepted)
    event->accept();
  else
    QGraphicsScene::dragMoveEvent(event);
}

void QTVWallScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
  if (!m_editStatus) {
    FancyMessageBox::showMessage(tr("Not Edit Status!"));
    event->ignore();
    return;
  }
  if (!m_preProgram || !event->mimeData() || !event->mimeData()->hasFormat(mimeTypes().constFirst())) {
    event->ignore();
    return;
  }
  // The records are taken in turn. One that is not a decoder, or whose decoder is already on the
  // wall, ends the loop; the decoders placed before it stay.
  for (const ItemModelDragRecord& record : CItemModelDrag::records(event->mimeData())) {
    if (!isDecoder(record)) {
      event->ignore();
      QGraphicsScene::dropEvent(event);
      return;
    }
    const qint32 device = static_cast<qint32>(record.role(ItemRole::Id).toLongLong());
    if (m_decoderItems.count(device) != 0) {
      event->ignore();
      return;
    }
    auto* wnd = new PreProgramWnd;
    wnd->devID = device;
    wnd->name = record.role(ItemRole::Name).toString();
    // Where it is let go, truncated toward zero, as a move writes it.
    wnd->left = CDecoderItem::recordValue(event->scenePos().x());
    wnd->top = CDecoderItem::recordValue(event->scenePos().y());
    // The edges are inclusive: a drop at x 10.7 gives left 10 and right 109. The sum is made in
    // floating point and clamped by recordValue, so it cannot overflow.
    wnd->right = CDecoderItem::recordValue(qreal(wnd->left) + CDecoderItem::kDefaultWidth - 1);
    wnd->bottom = CDecoderItem::recordValue(qreal(wnd->top) + CDecoderItem::kDefaultHeight - 1);
    // From here the scheme owns the record; the box only points to it.
    m_preProgram->windows.append(wnd);
    addBox(wnd, true);
  }
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  QGraphicsScene::dropEvent(event);
}
