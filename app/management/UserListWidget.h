#pragma once

#include "TarskRecords.h"

#include <QList>
#include <QString>
#include <QWidget>

class CGlobalLogic;
class CUserInfoWidget;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QToolButton;

// The local accounts as a row of user cards, followed by the Add button.
// A new operator is first a card in edit mode under the first free generated
// name; it is stored when its OK confirms a password.
class CUserListWidget : public QWidget {
  Q_OBJECT

public:
  explicit CUserListWidget(QWidget* parent = nullptr);

  static constexpr int kMaxCards = 5;
  static constexpr int kAllRights = 65535;
  static constexpr int kLastOperatorNumber = 254;

  int cardCount() const { return m_cards.size(); }
  const QList<CUserInfoWidget*>& cards() const { return m_cards; }
  // The card of the account not stored yet, or null.
  CUserInfoWidget* newUserCard() const { return m_newCard; }
  QToolButton* addButton() const { return m_addButton; }
  // The first of "operator", "operator2" ... "operator254" that no account
  // has; empty when all are taken.
  static QString firstFreeOperatorName();

public slots:
  void onUserAdded(Tarsk_UserInfo user);
  void onAddUser();
  void onUserRemoved(long id);

private slots:
  void onNewUserConfirmed(const QString& name, const QString& password, int right);
  void onNewUserCancelled();

private:
  void placeCard(CUserInfoWidget* card);
  void takeCard(CUserInfoWidget* card);
  void updateAddButton();

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  QGroupBox* m_group = nullptr;
  QHBoxLayout* m_row = nullptr;
  QToolButton* m_addButton = nullptr;
  QFrame* m_filler = nullptr;
  QList<CUserInfoWidget*> m_cards;  // stored accounts, in the row's order
  CUserInfoWidget* m_newCard = nullptr;
};
