/*
 * Keeps one card per stored account in a row, with the Add button behind them. Stored cards come
 * from the gateway's userAdded signal, both at start and after an account is added here. A new
 * account starts as a single draft card, m_newCard, which is not part of m_cards. Confirming it
 * asks the gateway to store the account, and the announced account then brings its own card in
 * place of the draft.
 */
#include "UserListWidget.h"

#include "UserInfoWidget.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CUserListWidget::CUserListWidget(QWidget* parent) : QWidget(parent), m_gateway(CGlobalLogic::instance())
{
  setWindowTitle(QStringLiteral("CUserListWidget"));
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(38, 18, 38, 18);
  m_group = new QGroupBox(tr("User List"), this);
  // The style sheet addresses the box under this name.
  m_group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  grid->addWidget(m_group, 0, 0);

  m_row = new QHBoxLayout(m_group);
  m_addButton = new QToolButton(m_group);
  m_addButton->setObjectName(QStringLiteral("AddUserButton"));
  m_addButton->setFixedSize(150, 115);
  m_addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_addButton->setToolTip(tr("Add"));
  m_addButton->setAccessibleName(tr("Add"));
  m_filler = new QFrame(m_group);
  m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_row->addWidget(m_addButton);
  m_row->addWidget(m_filler, 1);

  connect(m_addButton, &QToolButton::clicked, this, &CUserListWidget::onAddUser);
  connect(m_gateway, &CGlobalLogic::userAdded, this, &CUserListWidget::onUserAdded);
  // Must follow the connection to userAdded, since that signal is what creates the cards; accounts
  // announced earlier would not appear.
  m_gateway->loadUsers();
}

// With two cards the Add button has index 2; the new card takes that index and the button moves to
// 3.
void CUserListWidget::placeCard(CUserInfoWidget* card)
{
  // Cards come before the Add button and the filler.
  m_row->insertWidget(m_row->indexOf(m_addButton), card);
  card->show();
}

// Leaving the layout does not hide a widget, so the card is hidden as well. It is not deleted
// here, because a refused draft is put back later.
void CUserListWidget::takeCard(CUserInfoWidget* card)
{
  m_row->removeWidget(card);
  card->hide();
}

// The draft takes up a place too: four stored cards and a draft make five, and the button
// disappears.
void CUserListWidget::updateAddButton()
{
  const int cards = m_cards.size() + (m_newCard ? 1 : 0);
  m_addButton->setVisible(cards < kMaxCards);
}

void CUserListWidget::onUserAdded(Tarsk_UserInfo user)
{
  auto* card = new CUserInfoWidget(this);
  card->loadUser(user);
  m_cards << card;
  placeCard(card);
  if (m_newCard) {
    // The new account's card stays the last one.
    m_row->removeWidget(m_newCard);
    m_row->insertWidget(m_row->indexOf(m_addButton), m_newCard);
  }
  connect(card, &CUserInfoWidget::removeUser, this, &CUserListWidget::onUserRemoved);
  updateAddButton();
}

// Asks for up to 254 names in turn and takes the first for which the answer is not 1. The first
// name carries no number, so "operator1" is not tried.
QString CUserListWidget::firstFreeOperatorName()
{
  for (int number = 1; number <= kLastOperatorNumber; ++number) {
    const QString name = number == 1 ? QStringLiteral("operator") : QStringLiteral("operator%1").arg(number);
    if (Tarsk_Client_CheckUserExist(name.toLocal8Bit().constData()) != 1)
      return name;
  }
  return QString();
}

void CUserListWidget::onAddUser()
{
  if (!CUserRights::isAdministrator())
    return;
  // There is one draft at a time; pressing Add again moves the focus to its password field.
  if (m_newCard) {
    m_newCard->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"))->setFocus();
    return;
  }
  const QString name = firstFreeOperatorName();
  if (name.isEmpty())
    return;
  m_newCard = new CUserInfoWidget(this);
  m_newCard->loadNewUser(name, kAllRights);
  connect(m_newCard, &CUserInfoWidget::confirmNewUser, this, &CUserListWidget::onNewUserConfirmed);
  connect(m_newCard, &CUserInfoWidget::cancelNewUser, this, &CUserListWidget::onNewUserCancelled);
  placeCard(m_newCard);
  updateAddButton();
}

void CUserListWidget::onNewUserConfirmed(const QString& name, const QString& password, int right)
{
  if (!CUserRights::isAdministrator() || !m_newCard)
    return;
  // The gateway announces the stored account, which brings its own card.
  CUserInfoWidget* draft = m_newCard;
  // The draft is taken out before addUser, so that onUserAdded, if it runs during the call,
  // neither places the draft again nor counts it alongside the stored card.
  m_newCard = nullptr;
  takeCard(draft);
  const int result = m_gateway->addUser(name, password, right);
  if (result > 0) {
    // This runs inside a signal sent by the draft's own onOK, so deleting it directly would
    // destroy an object still in use.
    draft->deleteLater();
    updateAddButton();
    return;
  }
  // The same card returns with its typed texts, so the user can correct them and press OK again.
  m_newCard = draft;
  placeCard(draft);
  FancyMessageBox::showMessage(result == TARSK_CLIENT_ERROR_USER_HASEXIST ? CUserInfoWidget::tr("the user was exist")
                                             : CUserInfoWidget::tr("User edit error!") + QString::number(result));
}

void CUserListWidget::onNewUserCancelled()
{
  if (!m_newCard)
    return;
  takeCard(m_newCard);
  m_newCard->deleteLater();
  m_newCard = nullptr;
  updateAddButton();
}

void CUserListWidget::onUserRemoved(long id)
{
  if (!CUserRights::isAdministrator())
    return;
  CUserInfoWidget* card = nullptr;
  for (CUserInfoWidget* candidate : m_cards)
    if (candidate->user().ID == id)
      card = candidate;
  if (!card)
    return;
  // The gateway knows accounts by name, not by ID. If it refuses, the card stays where it is.
  if (!m_gateway->removeUser(fixedText(card->user().Name, sizeof card->user().Name)))
    return;
  m_cards.removeOne(card);
  takeCard(card);
  updateAddButton();
}
