// The table of authorities in the user and group dialogs: one row per
// authority, its number with a tick box and its display text; the row keeps
// the authority's device name, which is what a record carries.
#pragma once

#include <QObject>
#include <QString>

class QStandardItemModel;
class QTableView;

struct AuthorityNameLists;

class CAuthorityList : public QObject {
  Q_OBJECT

public:
  // Builds the model behind view and sets the view up.
  explicit CAuthorityList(QTableView* view);

  QStandardItemModel* model() const { return m_model; }
  int rowCount() const;
  void clear();
  void addRow(const QString& deviceName, const AuthorityNameLists& names, bool ticked);
  bool isTicked(int row) const;
  void setTicked(int row, bool ticked);
  void setAllTicked(bool ticked);
  QString deviceName(int row) const;

private:
  QStandardItemModel* m_model;
};
