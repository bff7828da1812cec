#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QLineEdit;
class QThread;
class QToolButton;

// The cell editor that gives a found device of the maker a new address
// without logging in to it, with the device's own user and password.
class CModifyIPWidget : public QWidget {
  Q_OBJECT

public:
  explicit CModifyIPWidget(QWidget* parent = nullptr);
  // Waits for a change still on its way: the core call cannot be cut off.
  ~CModifyIPWidget() override;

  // The found device being edited: its key in the core's search results
  // ("serial_mac"), its row and the model that lists it.
  void setDevice(const QString& key, int row, const QAbstractItemModel* model);
  void setAddress(const QString& address, int port, const QString& mask, const QString& gateway);
  QString deviceKey() const { return m_deviceKey; }
  int row() const { return m_row; }
  bool changeRunning() const;

  // The toast that refuses the typed addresses before anything is sent, or empty.
  static QString refusal(const QString& address, const QString& mask, const QString& gateway, const QString& port);

signals:
  // Row is the row that holds the device when the change is confirmed.
  void ipSaved(int row, const QString& address, int port, const QString& mask, const QString& gateway);

public slots:
  void onSave();

protected:
  void hideEvent(QHideEvent* event) override;

private:
  void onChangeAnswered(int result);
  int currentRow() const;

  QString m_deviceKey;
  int m_row = -1;
  QPointer<const QAbstractItemModel> m_model;
  QLineEdit* m_ip = nullptr;
  QLineEdit* m_port = nullptr;
  QLineEdit* m_mask = nullptr;
  QLineEdit* m_gateway = nullptr;
  QLineEdit* m_user = nullptr;
  QLineEdit* m_password = nullptr;
  QToolButton* m_ok = nullptr;
  QThread* m_change = nullptr;
};
