/*
 * Runs the page on which wall schemes are picked, made, edited, saved and removed. The store owns
 * the schemes; a combo box entry carries a scheme's id, schemeAt turns the entry back into the
 * store's scheme, and the scene shows that same object. A change of the box's index ends in
 * onComboScheme, which moves the used mark and sets edit status from m_newPreProgram, so callers
 * must set that flag before they touch the box. m_currentPreProgram is a borrowed pointer and must
 * be emptied before its scheme's entry leaves the box.
 */
#include "DecCofingPanel.h"

#include "DecoderDisplayBox.h"
#include "DecoderItem.h"
#include "InputDialog.h"
#include "TVWallScene.h"
#include "TVWallView.h"
#include "XmlDecoderPreProgramManager.h"
#include "common/UserFolder.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/DrawerBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"
#include "widgets/MyFilterTreeView.h"

#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int kMostProposals = 256;
// These numbers travel as action data from onShowDecRightMenu to onMenuTriggered. An action
// without data reads as 0 there and counts as Preview.
constexpr int kMenuPreview = 0;
constexpr int kMenuDelete = 2;

QToolButton* makeButton(QWidget* parent, const char* objectName)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(objectName));
  button->setFixedSize(100, 24);
  return button;
}

}  // namespace

CDecCofingPanel::CDecCofingPanel(QWidget* parent)
    : CDropWidget(parent), m_store(std::make_unique<CXmlDecoderPreProgramManager>())
{
  buildForm();
  buildTrees();
  m_scene = new QTVWallScene;
  m_scene->setSceneRect(0, 0, QTVWallScene::kWallWidth, QTVWallScene::kWallHeight);
  m_view->setScene(m_scene);
  m_store->loadFile(schemeFilePath());
  // The box is filled before its signal is connected below, so adding entries raises no
  // onComboScheme; fillSchemeList calls it itself for a marked scheme.
  fillSchemeList();
  m_lbScheme->setText(tr("Scheme"));
  m_btnNew->setText(tr("New"));
  m_btnModify->setText(tr("Modify"));
  m_btnDelete->setText(tr("Delete"));
  m_btnSave->setText(tr("save"));

  // clicked carries a checked state, which is false for these buttons. The overloads without a
  // parameter are picked so that this false is not taken for the editing argument of onModify,
  // which would leave edit status off.
  connect(m_btnSave, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onSavePreProgram));
  connect(m_btnModify, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onModify));
  connect(m_btnNew, &QToolButton::clicked, this, &CDecCofingPanel::onNewScheme);
  connect(m_btnDelete, &QToolButton::clicked, this, &CDecCofingPanel::onRemoveScheme);
  connect(m_scene, &QTVWallScene::doubleClicked, this, &CDecCofingPanel::onShowDecoderDisplay);
  connect(m_scene, &QTVWallScene::rightClicked, this, qOverload<long>(&CDecCofingPanel::onShowDecRightMenu));
  CGlobalLogic* gateway = CGlobalLogic::instance();
  connect(gateway, &CGlobalLogic::deviceDisconected, m_scene, &QTVWallScene::onDeviceDisconnect);
  connect(gateway, &CGlobalLogic::deviceConnected, m_scene, &QTVWallScene::onDeviceConnect);
  connect(m_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDecCofingPanel::onComboScheme);
}

CDecCofingPanel::~CDecCofingPanel()
{
  // The boxes point into the store's schemes: they go first.
  delete m_scene;
}

QString CDecCofingPanel::schemeFilePath()
{
  const QString folder = CUserFolder::Path(CUserRights::loggedInUserName(), CUserFolder::LocalAccount);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/DecoderXml.xml");
}

void CDecCofingPanel::buildForm()
{
  setObjectName(QStringLiteral("CDecCofingPanel"));
  setWindowTitle(tr("Form"));
  resize(819, 654);
  auto* page = new QHBoxLayout(this);
  page->setObjectName(QStringLiteral("horizontalLayout"));
  page->setSpacing(0);
  page->setContentsMargins(0, 0, 0, 0);
  m_drawer = new CDrawerBox(this);
  m_drawer->setObjectName(QStringLiteral("m_drawer"));
  m_drawer->setFrameShape(QFrame::StyledPanel);
  m_drawer->setFrameShadow(QFrame::Raised);
  page->addWidget(m_drawer);

  auto* grid = new QGridLayout;
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(0);
  grid->setContentsMargins(-1, -1, -1, 0);
  page->addLayout(grid);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("TVWallTop"));
  auto* topRow = new QHBoxLayout(top);
  topRow->setObjectName(QStringLiteral("horizontalLayout_3"));
  topRow->setContentsMargins(15, 3, 15, 3);
  m_lbScheme = new QLabel(top);
  m_lbScheme->setObjectName(QStringLiteral("m_lbScheme"));
  m_comboBox = new QComboBox(top);
  m_comboBox->setObjectName(QStringLiteral("m_comboBox"));
  m_comboBox->setMinimumWidth(200);
  m_lbScheme->setBuddy(m_comboBox);
  topRow->addWidget(m_lbScheme);
  topRow->addWidget(m_comboBox);
  topRow->addStretch();
  grid->addWidget(top, 0, 0, 1, 2);

  m_view = new CTVWallView(this);
  m_view->setObjectName(QStringLiteral("view"));
  grid->addWidget(m_view, 1, 0, 1, 2);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("Bottom"));
  bottom->setMinimumHeight(36);
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->setObjectName(QStringLiteral("horizontalLayout_2"));
  bottomRow->setSpacing(6);
  bottomRow->setContentsMargins(9, 0, 9, 0);
  bottomRow->addStretch();
  m_btnNew = makeButton(bottom, "m_btnNew");
  m_btnModify = makeButton(bottom, "m_btnModify");
  m_btnDelete = makeButton(bottom, "m_btnDelete");
  m_btnSave = makeButton(bottom, "m_btnSave");
  for (QToolButton* button : {m_btnNew, m_btnModify, m_btnDelete, m_btnSave})
    bottomRow->addWidget(button);
  grid->addWidget(bottom, 2, 0, 1, 2);
}

void CDecCofingPanel::buildTrees()
{
  CModelManager* models = CModelManager::instance();
  m_decoderTree = new CMyFilterTreeView(this);
  m_decoderTree->setObjectName(QStringLiteral("DecoderTree"));
  m_decoderTree->setModel(models->getModel(DecoderTreeModel));
  m_decoderTree->viewport()->installEventFilter(this);
  m_cameraTree = new CMyFilterTreeView(this);
  m_cameraTree->setObjectName(QStringLiteral("CameraTree"));
  m_cameraTree->setModel(models->getModel(CameraTreeModel));
  for (CMyFilterTreeView* tree : {m_decoderTree, m_cameraTree}) {
    tree->expandAll();
    // Devices come into the trees as they connect: their groups open.
    connect(tree->model(), &QAbstractItemModel::rowsInserted, tree, &QTreeView::expandAll);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    // The drawer is 175 wide: long names end in an ellipsis and show whole
    // in their tool tip.
    // (The column follows the viewport's width, see eventFilter.)
    disconnect(tree, &QTreeView::expanded, tree, &CMyFilterTreeView::onexpand_collapse);
    disconnect(tree, &QTreeView::collapsed, tree, &CMyFilterTreeView::onexpand_collapse);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setTextElideMode(Qt::ElideRight);
    if (tree != m_decoderTree)
      tree->viewport()->installEventFilter(this);
  }
  m_drawer->setFixedWidth(175);
  // The drawer's titles name its buttons; the trees are told from them.
  m_decoderTree->setAccessibleName(tr("Decoder list"));
  m_cameraTree->setAccessibleName(tr("Camera list"));
  m_drawer->addItem(tr("Decoder"), m_decoderTree);
  m_drawer->addItem(tr("Cameras"), m_cameraTree);
  m_drawer->setCurrentItem(0);
}

// ---- The scheme list ------------------------------------------------------

void CDecCofingPanel::fillSchemeList()
{
  if (m_store->preProgramMap().empty()) {
    m_btnNew->show();
    m_btnModify->hide();
    m_btnSave->hide();
    m_btnDelete->hide();
    return;
  }
  for (const auto& [id, scheme] : m_store->preProgramMap()) {
    m_comboBox->addItem(scheme->name, id);
    if (!scheme->used)
      continue;
    // Of several schemes marked in the file the last one is shown.
    m_scene->loadPreProgram(scheme);
    m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
    // When a second marked scheme turns up, this call takes the mark off the one before it: with
    // scheme 1 met first and 3 after it, 3 stays marked and 1 is cleared.
    onComboScheme(m_comboBox->count() - 1);
    m_currentPreProgram = scheme;
  }
  showEditStatus(false);
}

// Goes by the id kept in the entry, not by position, so removed entries do not shift the match.
// The answer is null for -1, the index of an empty box, and for an id the store no longer has.
PreProgram* CDecCofingPanel::schemeAt(int index) const
{
  if (index < 0 || index >= m_comboBox->count())
    return nullptr;
  const auto found = m_store->preProgramMap().find(m_comboBox->itemData(index).toInt());
  return found == m_store->preProgramMap().end() ? nullptr : found->second;
}

void CDecCofingPanel::showEditStatus(bool editing)
{
  m_btnNew->setVisible(!editing);
  m_btnDelete->setVisible(!editing);
  m_btnModify->setVisible(!editing);
  m_btnSave->setVisible(editing);
  m_scene->setEditStatus(editing);
  m_editing = editing;
}

void CDecCofingPanel::onComboScheme(int index)
{
  // Either answer clears both flags, so the question comes once for a new scheme, and the scheme
  // picked next opens outside edit status.
  if (m_unsaved) {
    const int answer = CMessageBox::warning(this, tr("Prompt"),
                                            tr("Current Scheme has not been saved, do you want to save it or not?"),
                                            tr("OK"), tr("Cancel"));
    if (answer == 0)
      onSavePreProgram(true);
    m_unsaved = false;
    m_newPreProgram = false;
  }
  PreProgram* scheme = schemeAt(index);
  if (scheme) {
    scheme->used = true;
    m_scene->loadPreProgram(scheme);
    // Reloading the scheme that is already current must not clear the mark just set, hence the
    // comparison.
    if (m_currentPreProgram && m_currentPreProgram != scheme)
      m_currentPreProgram->used = false;
    m_currentPreProgram = scheme;
    showEditStatus(m_newPreProgram);
    return;
  }
  m_scene->clear();
  m_currentPreProgram = nullptr;
  m_newPreProgram = false;
  showEditStatus(false);
}

void CDecCofingPanel::onNewScheme()
{
  const QString base = tr("New Scheme");
  QString proposal;
  // Takes the first free number: with 1 and 3 in use, 2 is proposed. The count stops at 256 so
  // that the search ends in any case.
  for (int n = 1; n <= kMostProposals; ++n) {
    proposal = base + QStringLiteral(" %1").arg(n);
    if (!m_store->hasName(proposal))
      break;
  }
  bool accepted = false;
  const QString name =
      CInputDialog::getText(this, tr("New Scheme"), tr("Scheme Name:"), QLineEdit::Normal, proposal, &accepted);
  if (!accepted || name.isEmpty())
    return;
  PreProgram* scheme = m_store->addPreProgram(name);
  // Must come before the entry is added: an empty box selects its first entry at once, and
  // onComboScheme then reads this flag to open the new scheme in edit status.
  m_newPreProgram = true;
  m_comboBox->addItem(scheme->name, scheme->id);
  m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
  // Set after the selection, as onComboScheme would otherwise ask about the scheme that is just
  // being opened.
  m_unsaved = true;
}

void CDecCofingPanel::onModify()
{
  onModify(true);
}

void CDecCofingPanel::onModify(bool editing)
{
  showEditStatus(editing);
}

void CDecCofingPanel::onSavePreProgram()
{
  onSavePreProgram(true);
}

// The argument plays no part. Edit status ends before the file is written, so a failed save shows
// its message but leaves the buttons as after a good one.
void CDecCofingPanel::onSavePreProgram(bool)
{
  m_newPreProgram = false;
  m_unsaved = false;
  showEditStatus(false);
  saveSchemes();
}

void CDecCofingPanel::onRemoveScheme()
{
  if (!m_currentPreProgram)
    return;
  // The wall lets go of the scheme's records before they go.
  m_scene->clear();
  m_store->removePreProgram(m_currentPreProgram->id);
  reportSave();
  // Removing the entry changes the box's index and runs onComboScheme, which writes to the used
  // mark of the current scheme. The removed scheme is gone by then, so the pointer has to be null
  // first.
  m_currentPreProgram = nullptr;
  m_comboBox->removeItem(m_comboBox->currentIndex());
  m_newPreProgram = false;
  m_unsaved = false;
  showEditStatus(false);
  // Saved after the box has moved on, so the mark that onComboScheme gave the neighbouring scheme
  // reaches the file.
  saveSchemes();
  if (m_comboBox->count() == 0) {
    m_btnModify->hide();
    m_btnDelete->hide();
  }
}

void CDecCofingPanel::saveSchemes()
{
  m_store->saveFile();
  reportSave();
}

void CDecCofingPanel::reportSave()
{
  if (m_store->takeBackupMade())
    FancyMessageBox::showMessage(tr("The scheme file could not be read whole; it was kept as %1.")
                                     .arg(QFileInfo(m_store->backupPath()).fileName()));
  if (m_store->lastSaveResult() != CXmlDecoderPreProgramManager::Ok)
    FancyMessageBox::showMessage(tr("The schemes could not be saved."));
}

// ---- Decoders -------------------------------------------------------------

void CDecCofingPanel::onShowDecRightMenu(long device)
{
  onShowDecRightMenu(device, 1);
}

// The wall passes 1 and the decoder tree 0, so Delete is offered for a box on the wall, and there
// only in edit status.
void CDecCofingPanel::onShowDecRightMenu(long device, int allowDelete)
{
  m_menuDecoderId = device;
  QMenu menu(this);
  menu.addAction(tr("Preview"))->setData(kMenuPreview);
  if (allowDelete != 0 && m_editing)
    menu.addAction(tr("Delete"))->setData(kMenuDelete);
  connect(&menu, &QMenu::triggered, this, &CDecCofingPanel::onMenuTriggered);
  // exec returns after the menu has closed and its triggered signal has been handled, so the id is
  // there for onMenuTriggered and can be reset straight after. A menu that does not block would
  // find -1.
  menu.exec(QCursor::pos());
  m_menuDecoderId = -1;
}

void CDecCofingPanel::onMenuTriggered(QAction* action)
{
  if (!action)
    return;
  switch (action->data().toInt()) {
  case kMenuPreview: onShowDecoderDisplay(m_menuDecoderId); break;
  case kMenuDelete: m_scene->removeDecoder(m_menuDecoderId); break;
  default: break;
  }
}

void CDecCofingPanel::onShowDecoderDisplay(long device)
{
  // Made once and used again; it is placed over the wall at the first opening only, so a position
  // the operator gives it later is kept.
  if (!m_displayBox) {
    m_displayBox = new CDecoderDisplayBox(this);
    m_displayBox->resize(800, 600);
    m_displayBox->move(m_view->mapToGlobal(QPoint(0, 0)));
  }
  if (m_displayBox->showDecoder(device)) {
    m_displayBox->show();
    m_displayBox->raise();
  } else {
    m_displayBox->hide();
  }
}

void CDecCofingPanel::setVisible(bool visible)
{
  // The box is a window of its own, so hiding the page would leave it on the screen.
  if (!visible && m_displayBox)
    m_displayBox->hide();
  CDropWidget::setVisible(visible);
}

bool CDecCofingPanel::showCutName(CMyFilterTreeView* tree, QHelpEvent* event)
{
  const QModelIndex index = tree->indexAt(event->pos());
  const QString name = index.data(Qt::DisplayRole).toString();
  const QRect shown = tree->visualRect(index);
  // Room for the icon and its gaps: a 16 pixel icon gives 24, the same as when the tree has no
  // icon size set. In a row 130 wide a name of 106 still fits, and one of 107 gets the tool tip.
  const int iconRoom = tree->iconSize().width() > 0 ? tree->iconSize().width() + 8 : 24;
  if (!index.isValid() || tree->fontMetrics().horizontalAdvance(name) + iconRoom <= shown.width()) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(event->globalPos(), name, tree->viewport(), shown);
  return true;
}

bool CDecCofingPanel::eventFilter(QObject* watched, QEvent* event)
{
  for (CMyFilterTreeView* tree : {m_decoderTree, m_cameraTree}) {
    // The first tree's filter is at work before the second tree exists, so a pointer can still be
    // null here.
    if (!tree || watched != tree->viewport())
      continue;
    if (event->type() == QEvent::ToolTip) {
      showCutName(tree, static_cast<QHelpEvent*>(event));
      return true;
    }
    // One column as wide as the viewport is what makes long names end in an ellipsis, as there is
    // no horizontal scroll bar.
    if (event->type() == QEvent::Resize)
      tree->setColumnWidth(0, static_cast<QResizeEvent*>(event)->size().width());
  }
  if (m_decoderTree && watched == m_decoderTree->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex index = m_decoderTree->indexAt(mouse->position().toPoint());
      // Rows that are not decoders, such as groups, open no menu. The event goes on to the base
      // class either way.
      if (index.isValid() && index.data(ItemRole::DeviceType).toInt() == TreeDeviceType::Decoder)
        onShowDecRightMenu(static_cast<long>(index.data(ItemRole::Id).toLongLong()), 0);
    }
  }
  return CDropWidget::eventFilter(watched, event);
}
