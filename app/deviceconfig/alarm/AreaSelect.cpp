/*
 * Lets the operator mark cells of a grid and turns them into one bit mask per row. setAreaMasks
 * stores the region in m_masks without touching the grid; fillGrid spreads the bits over the cells
 * when the dialog is shown, and onbtnOK gathers them again. Until then edits live in the grid
 * alone, so a cancelled opening leaves m_masks as it was. A region set while the dialog is open
 * shows up at the next showing.
 */
#include "AreaSelect.h"

#include "MotionDetectArea.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/FramelessDialogChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>

namespace area_select {

constexpr int kDialogWidth = 710;
constexpr int kDialogHeight = 520;
// Where the grid lies: below the title band, as wide as the dialog.
const QRect kGridPlace(0, 50, 711, 401);
constexpr int kSelectAllWidth = 70;
// The grid ends at y 450, so the row starts at 451 and its 69 pixels reach the dialog's height of
// 520.
constexpr int kButtonRowHeight = 69;

}  // namespace area_select

CAreaSelect::CAreaSelect(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  using namespace area_select;
  setObjectName(QStringLiteral("CAreaSelect"));
  setWindowTitle(tr("Area Selection Setting"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true);
  resize(kDialogWidth, kDialogHeight);
  buildForm();
  CDesktopPlacement::centre(this);
  // The grid takes the placeholder's place, cut to the dialog.
  const QRect place = m_placeholder->geometry().intersected(rect());
  // The grid's place is 711 wide and the dialog 710, so the cut leaves 710 x 401. The dialog must
  // have its final size by now, because rect() is what cuts.
  m_grid = new CMotionDetectArea(this, place.width(), place.height());
  m_grid->move(place.topLeft());
  m_placeholder->hide();
  connect(m_ok, &QToolButton::clicked, this, &CAreaSelect::onbtnOK);
  connect(m_cancel, &QToolButton::clicked, this, &CAreaSelect::onbtnCancel);
  connect(m_selectAll, &QToolButton::clicked, this, &CAreaSelect::onSelectAll);
}

CAreaSelect::~CAreaSelect() = default;

void CAreaSelect::buildForm()
{
  using namespace area_select;
  m_placeholder = new QLabel(this);
  m_placeholder->setObjectName(QStringLiteral("labelSelectArea"));
  m_placeholder->setGeometry(kGridPlace);

  auto* buttons = new QWidget(this);
  buttons->setGeometry(0, kGridPlace.bottom() + 1, kDialogWidth, kButtonRowHeight);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(20, 10, 20, 15);
  row->setSpacing(8);
  m_selectAll = new QToolButton(buttons);
  m_selectAll->setObjectName(QStringLiteral("toolButtonSelectAll"));
  m_selectAll->setText(tr("Select All"));
  m_selectAll->setFixedWidth(kSelectAllWidth);
  auto* swatch = new QLabel(buttons);
  swatch->setObjectName(QStringLiteral("labelSelectColor"));
  swatch->setFixedSize(24, 16);
  swatch->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(143,197,254);}"));
  auto* legend = new QLabel(tr("Select"), buttons);
  legend->setObjectName(QStringLiteral("labelSelect"));
  m_ok = new QToolButton(buttons);
  m_ok->setObjectName(QStringLiteral("toolButtonOK"));
  m_ok->setText(tr("OK"));
  m_cancel = new QToolButton(buttons);
  m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
  m_cancel->setText(tr("Cancel"));
  for (QToolButton* button : {m_ok, m_cancel})
    button->setMinimumSize(80, 30);
  m_selectAll->setMinimumHeight(30);
  row->addWidget(m_selectAll);
  row->addSpacing(12);
  row->addWidget(swatch);
  row->addWidget(legend);
  row->addStretch(1);
  row->addWidget(m_ok);
  row->addWidget(m_cancel);
}

bool CAreaSelect::setAreaMasks(qint32 rows, qint32 columns, const quint32* masks)
{
  // Checked before anything is written, so a refused region leaves the old one whole. masks must
  // hold at least as many entries as rows.
  if (!masks || rows < 1 || rows > kMostRows || columns < 1 || columns > kMostColumns)
    return false;
  m_masks.fill(0);
  for (int i = 0; i < rows; ++i)
    m_masks[size_t(i)] = masks[i];
  m_rows = rows;
  m_columns = columns;
  return true;
}

void CAreaSelect::setBackgroundPicture(const QString& path)
{
  m_grid->setPicture(path);
}

void CAreaSelect::copyAreaMasks(quint32* destination) const
{
  if (destination)
    std::copy(m_masks.cbegin(), m_masks.cend(), destination);
}

void CAreaSelect::fillGrid()
{
  // A size the grid refuses (none taken yet) keeps the grid's own.
  m_grid->setGridSize(m_rows, m_columns);
  // Bit j of mask i sets cell (i, j): a mask of 5 marks columns 0 and 2 of its row.
  for (int i = 0; i < m_rows; ++i) {
    for (int j = 0; j < m_columns; ++j)
      m_grid->setCellValue(i, j, (m_masks[size_t(i)] >> j) & 1u);
  }
}

void CAreaSelect::showEvent(QShowEvent* event)
{
  // Spontaneous shows come from the window system, such as a restore after minimising. Refilling
  // then would wipe the edits not yet accepted.
  if (!event->spontaneous())
    fillGrid();
  QDialog::showEvent(event);
}

void CAreaSelect::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  m_chrome->paintBand(painter);
}

void CAreaSelect::onSelectAll()
{
  // Only the grid changes here; the masks follow at OK, so Cancel still undoes it.
  for (int i = 0; i < m_rows; ++i) {
    for (int j = 0; j < m_columns; ++j)
      m_grid->setCellValue(i, j, true);
  }
  m_grid->update();
}

void CAreaSelect::onbtnOK()
{
  for (int i = 0; i < m_rows; ++i) {
    // Each mask is built from zero, so bits at or past m_columns are dropped. Masks past m_rows
    // keep the zeros setAreaMasks gave them.
    quint32 mask = 0;
    for (int j = 0; j < m_columns; ++j) {
      if (m_grid->cellValue(i, j))
        mask |= 1u << j;
    }
    m_masks[size_t(i)] = mask;
  }
  // Comes last, so that the masks are already up to date when the caller learns of the acceptance.
  accept();
}

void CAreaSelect::onbtnCancel()
{
  reject();
}
