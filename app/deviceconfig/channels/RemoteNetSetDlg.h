// The small dialog in which the operator changes the IPv4 address, net mask
// and gateway of a device that a recorder found on its camera network. It
// builds the address-change record (type 62, 220 bytes) on OK; the remote
// channel dialog sends it. "Auto" proposes an address next to the recorder's.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <array>

class CFramelessDialogChrome;
class QLineEdit;
class QToolButton;

class CRemoteNetSetDlg : public QDialog {
  Q_OBJECT

public:
  using Address = std::array<quint8, 4>;  // first octet first
  static constexpr int kNetRecordSize = 144;
  static constexpr int kResultSize = 220;
  static constexpr int kAddressAt = 64;
  static constexpr int kMaskAt = 68;
  static constexpr int kGatewayAt = 72;
  static constexpr int kPortsAt = 76;
  static constexpr int kLoginBytes = 32;

  explicit CRemoteNetSetDlg(QWidget* parent = nullptr);

  // Set by the remote channel dialog before each run.
  QString userText;
  QString passwordText;
  QString addressText;      // shown when no found-device record is given
  bool hasRecord = false;
  int targetKind = 3;
  int channel = 0;
  QByteArray record;        // the network record being edited; kept between runs
  Address maskValue{};      // shown when no record is given
  Address gatewayValue{};
  Address recorderAddress{};
  Address recorderMask{};
  Address recorderGateway{};
  QByteArray result;        // the record OK built

  // Reads an address typed as four numbers 0..255 with dots between them.
  static bool parseAddress(const QString& text, Address* address);
  static QString addressText4(const Address& address);
  static Address addressAt(const char* bytes);

  // Forgets that a proposal moved to the next third octet (tests only).
  static void resetAutoRaise() { s_raisedThirdOctet = false; }

  QLineEdit* addressField() const { return m_address; }
  QLineEdit* maskField() const { return m_mask; }
  QLineEdit* gatewayField() const { return m_gateway; }

public slots:
  void onBtnAuto();
  void onbtnOK();
  void onbtnCancel();

protected:
  void showEvent(QShowEvent* event) override;

private:
  CFramelessDialogChrome* m_chrome;
  QLineEdit* m_address;
  QLineEdit* m_mask;
  QLineEdit* m_gateway;
  QToolButton* m_auto;
  QToolButton* m_ok;
  QToolButton* m_cancel;

  // For the whole run of the program: the first proposal next to a
  // recorder whose last octet is 255 moves to the next third octet.
  static bool s_raisedThirdOctet;
};
