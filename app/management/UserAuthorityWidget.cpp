/*
 * Shows an account's rights as one checkable row per bit and turns the check marks back into a
 * mask. onShowUserAuthority has to run first: it keeps a copy of the account and builds the rows
 * from it. OK sends that copy out by signal with only the mask replaced, and Cancel closes without
 * sending anything.
 */
#include "UserAuthorityWidget.h"

#include "widgets/DesktopPlacement.h"
#include "widgets/FramelessDialogChrome.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace user_authority_widget {

// Below the painted title band.
constexpr int kBandHeight = 38;

}  // namespace user_authority_widget

CUserAuthorityWidget::CUserAuthorityWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("UserAuthorityDlg"));
  setWindowTitle(tr("User Rights"));
  resize(450, 434);
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand158, true);
  // The row texts are translated once here, and fillRows picks them by bit number.
  for (int bit = 0; bit < kRightCount; ++bit)
    m_rightTexts << tr(CUserRights::rowText(bit));
  buildForm();
  connect(m_ok, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnOk);
  connect(m_cancel, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnCancel);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserAuthorityWidget::onStateChangded);
  CDesktopPlacement::centre(this);
}

void CUserAuthorityWidget::buildForm()
{
  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});

  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->verticalHeader()->hide();
  // All ten rows fit without scrolling.
  m_table->verticalHeader()->setDefaultSectionSize(27);
  m_table->setColumnWidth(0, 70);
  m_table->setColumnWidth(1, 200);
  m_table->horizontalHeader()->setStretchLastSection(true);

  m_selectAll = new QCheckBox(tr("Select All"), this);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));

  m_ok = new QToolButton(this);
  m_ok->setText(tr("OK"));
  m_cancel = new QToolButton(this);
  m_cancel->setText(tr("Cancel"));
  for (QToolButton* button : {m_ok, m_cancel}) {
    button->setObjectName(QStringLiteral("EnableToolButton"));
    button->setMinimumSize(60, 22);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  // The top margin of 38 + 8 = 46 pixels keeps the form clear of the title band.
  layout->setContentsMargins(20, user_authority_widget::kBandHeight + 8, 20, 16);
  layout->addWidget(m_selectAll);
  layout->addWidget(m_table, 1);
  layout->addLayout(buttons);
}

void CUserAuthorityWidget::fillRows()
{
  // Old rows are removed first, so that row number and bit number stay equal when the dialog is
  // shown for another account.
  m_model->removeRows(0, m_model->rowCount());
  for (int bit = 0; bit < kRightCount; ++bit) {
    auto* number = new QStandardItem(QString::number(bit + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setCheckable(true);
    // A mask of 5 (binary 101) checks rows 0 and 2, which are numbered 1 and 3 on screen.
    number->setCheckState((m_user.Right >> bit) & 1 ? Qt::Checked : Qt::Unchecked);
    auto* text = new QStandardItem(m_rightTexts.at(bit));
    text->setTextAlignment(Qt::AlignCenter);
    m_model->appendRow({number, text});
  }
}

void CUserAuthorityWidget::onShowUserAuthority(Tarsk_UserInfo user)
{
  m_user = user;
  fillRows();
  // The administrator keeps every right.
  const bool editable = user.Type != 0;
  m_table->setEnabled(editable);
  m_selectAll->setEnabled(editable);
  m_ok->setEnabled(editable);
  m_cancel->setEnabled(true);
}

void CUserAuthorityWidget::setAllChecked(bool checked)
{
  for (int row = 0; row < m_model->rowCount(); ++row)
    m_model->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CUserAuthorityWidget::onStateChangded(int state)
{
  // Clearing the box unchecks every row as well. Nothing runs the other way: changing a single row
  // does not alter the box.
  setAllChecked(state == Qt::Checked);
}

int CUserAuthorityWidget::checkedMask() const
{
  int mask = 0;
  // Rows 0 and 2 checked give 1 | 4 = 5. Before the first account is shown there are no rows and
  // the mask is 0.
  for (int row = 0; row < qMin(m_model->rowCount(), kRightCount); ++row)
    if (m_model->item(row, 0)->checkState() == Qt::Checked)
      mask |= 1 << row;
  return mask;
}

void CUserAuthorityWidget::onBtnOk()
{
  // Works on a copy, so the account kept here still has its former mask after OK.
  Tarsk_UserInfo user = m_user;
  user.Right = checkedMask();
  emit setUserInfo(user);
  close();
}

void CUserAuthorityWidget::onBtnCancel()
{
  close();
}
