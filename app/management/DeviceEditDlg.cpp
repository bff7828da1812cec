/*
 * Builds and runs the form that adds a device to the core or edits a stored one; m_deviceId
 * decides which. loadDialog fills the fields, from defaults or from the stored record, at
 * construction, on each show and after each successful save, so the id has to be set before the
 * dialog is shown. A save first passes refusal, which checks the typed text, and then goes either
 * through recordWithTypedValues to the gateway's editDevice or through addToCore; a result above
 * zero counts as success on both ways. The chosen login type decides which address fields are
 * visible and which checks apply.
 */
#include "DeviceEditDlg.h"

#include "TarskClient.h"
#include "gateway/AppSettings.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "management/DeviceAddress.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// These values are the item data of the login type box and go to the core as they are; they are
// not positions in the box. The cloud entry sits at index 1 and carries 2.
constexpr int kDialogLoginByAddress = 0;
constexpr int kDialogLoginByCloudSerial = 2;

// Texts taken from here are looked up in the context "CEditDeviceDlg", those from tr() in the
// class's own. A text moved from one to the other needs its translation there as well.
QString dialogText(const char* text)
{
  return QCoreApplication::translate("CEditDeviceDlg", text);
}

// The label names its field (buddy) for screen readers.
QLabel* dialogLabel(QWidget* parent, const char* objectName, const char* text, QWidget* field)
{
  auto* label = new QLabel(dialogText(text), parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setBuddy(field);
  return label;
}

// maxLength counts characters, while the core's fields count bytes, so this limit alone does not
// make a text fit. refusal measures the bytes.
QLineEdit* dialogLineEdit(QWidget* parent, const char* objectName, int maxLength)
{
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setMaxLength(maxLength);
  return edit;
}

QToolButton* dialogButton(QWidget* parent, const char* text, QSize minimum)
{
  auto* button = new QToolButton(parent);
  // The skin's style sheet draws every button of this name alike.
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(dialogText(text));
  button->setMinimumSize(minimum);
  return button;
}

// Whether the text fits a fixed field of size bytes with its terminating zero
// in the encoding the core stores; a cut text would be another value.
bool fitsFixedField(const QString& text, size_t size)
{
  // The comparison is strict to leave a byte for the zero: a field of 32 bytes takes 31 bytes of
  // text. Twenty characters of two bytes each would need 40 and do not fit.
  return static_cast<size_t>(text.toLocal8Bit().size()) < size;
}

// A value without an entry leaves the current choice alone, as with a vendor that fillVendors did
// not offer.
void selectItemByData(QComboBox* box, int value)
{
  const int index = box->findData(value);
  if (index >= 0)
    box->setCurrentIndex(index);
}

}  // namespace

CDeviceEditDlg::CDeviceEditDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_gateway(CGlobalLogic::instance())
{
  setObjectName(QStringLiteral("DeviceEditDlg"));
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand158, true);
  buildForm();
  fillVendors();
  // The form starts in its address layout; onSelectedLoginType shows the cloud field when that
  // login is chosen.
  m_cloudId->hide();
  m_cloudIdLabel->hide();

  connect(m_accept, &QToolButton::clicked, this, &CDeviceEditDlg::onAccept);
  connect(m_cancel, &QToolButton::clicked, this, &CDeviceEditDlg::onCancel);
  connect(m_saveAndContinue, &QToolButton::clicked, this, &CDeviceEditDlg::onSaveDeviceInfo);
  connect(m_loginType, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDeviceEditDlg::onSelectedLoginType);
  // textEdited reports only what the operator types. The setText calls in loadDialog and
  // loadDevice therefore do not reach onAddrChanged and cannot rename the device.
  connect(m_address, &QLineEdit::textEdited, this, &CDeviceEditDlg::onAddrChanged);
  connect(m_cloudId, &QLineEdit::textEdited, this, &CDeviceEditDlg::onAddrChanged);
  loadDialog();
}

// Address and port have rows 4 and 5, the cloud serial row 6. The grid gives hidden widgets no
// height, so the form closes up around whichever set onSelectedLoginType shows.
void CDeviceEditDlg::buildForm()
{
  auto* form = new QWidget(this);
  form->setObjectName(QStringLiteral("CEditDeviceDlg"));
  form->setMinimumSize(377, 328);
  auto* grid = new QGridLayout(form);
  grid->setSpacing(6);
  grid->setContentsMargins(40, 15, 40, 10);

  m_name = dialogLineEdit(form, "DeviceName", kNameChars);
  m_group = new QComboBox(form);
  m_group->setObjectName(QStringLiteral("Group"));
  m_loginType = new QComboBox(form);
  m_loginType->setObjectName(QStringLiteral("LoginType"));
  m_loginType->addItem(dialogText("IP/Domain"), kDialogLoginByAddress);
  m_loginType->addItem(settingDefaultCloudName(), kDialogLoginByCloudSerial);
  m_address = dialogLineEdit(form, "IPorDomain", kAddressChars);
  m_port = dialogLineEdit(form, "Port", kPortChars);
  m_cloudId = dialogLineEdit(form, "CloudID", kCloudIdChars);
  m_cloudId->setMinimumHeight(25);
  // The validator admits hexadecimal digits only while typing; setText is not held to it. The
  // length is checked later, in refusal.
  m_cloudId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]+$")), m_cloudId));
  m_user = dialogLineEdit(form, "UserName", kLoginChars);
  m_user->setMinimumHeight(25);
  m_password = dialogLineEdit(form, "Password", kLoginChars);
  m_password->setMinimumHeight(25);
  m_password->setEchoMode(QLineEdit::Password);
  m_vendor = new QComboBox(form);
  m_vendor->setObjectName(QStringLiteral("comboBoxVendor"));

  m_addressLabel = dialogLabel(form, "labelAddr", "IP/Domain:", m_address);
  m_portLabel = dialogLabel(form, "labelPort", "Port:", m_port);
  m_cloudIdLabel = dialogLabel(form, "labelCloudID", "Cloud ID(Serial NO):", m_cloudId);
  m_cloudIdLabel->setText(settingDefaultCloudName());
  m_vendorLabel = dialogLabel(form, "labelVendor", "Vendor:", m_vendor);

  grid->addWidget(dialogLabel(form, "label_4", "Device Name:", m_name), 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(dialogLabel(form, "label_8", "Group:", m_group), 1, 0);
  grid->addWidget(m_group, 1, 1);
  grid->addWidget(dialogLabel(form, "label_5", "Login Type:", m_loginType), 2, 0);
  grid->addWidget(m_loginType, 2, 1);
  grid->addWidget(m_addressLabel, 4, 0);
  grid->addWidget(m_address, 4, 1);
  grid->addWidget(m_portLabel, 5, 0);
  grid->addWidget(m_port, 5, 1);
  grid->addWidget(m_cloudIdLabel, 6, 0);
  grid->addWidget(m_cloudId, 6, 1);
  grid->addWidget(dialogLabel(form, "label_2", "UserName:", m_user), 7, 0);
  grid->addWidget(m_user, 7, 1);
  grid->addWidget(dialogLabel(form, "label_3", "Password:", m_password), 8, 0);
  grid->addWidget(m_password, 8, 1);
  grid->addWidget(m_vendorLabel, 9, 0);
  grid->addWidget(m_vendor, 9, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->setSpacing(2);
  m_saveAndContinue = dialogButton(form, "Save And Continue", QSize(130, 35));
  m_accept = dialogButton(form, "OK", QSize(80, 33));
  m_cancel = dialogButton(form, "Cancel", QSize(80, 33));
  buttons->addWidget(m_saveAndContinue);
  buttons->addWidget(m_accept);
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, 10, 0, 1, 2);

  setWindowTitle(dialogText("Add Device"));
  setTabOrder(m_name, m_group);
  setTabOrder(m_group, m_loginType);
  setTabOrder(m_loginType, m_address);
  setTabOrder(m_address, m_port);
  setTabOrder(m_port, m_cloudId);
  setTabOrder(m_cloudId, m_user);
  setTabOrder(m_user, m_password);
  setTabOrder(m_password, m_vendor);
  setTabOrder(m_vendor, m_saveAndContinue);
  setTabOrder(m_saveAndContinue, m_accept);
  setTabOrder(m_accept, m_cancel);

  auto* layout = new QVBoxLayout(this);
  // Room above the form for the painted title band.
  layout->setContentsMargins(6, 38, 6, 6);
  layout->addWidget(form);
}

// Offers a vendor when its bit is set in the core's capability mask, in the order of the table. A
// mask of 0x05 gives two entries, the default vendor with value 0 and HK with value 2. Positions
// thus depend on the mask, which is why vendors are looked up by their item data.
void CDeviceEditDlg::fillVendors()
{
  struct Vendor {
    int bit;
    QString text;
    int value;
  };
  const Vendor vendors[] = {
      {0x01, settingDefaultVendor(), 0},   {0x04, QStringLiteral("HK"), 2}, {0x08, QStringLiteral("DH"), 3},
      {0x02, QStringLiteral("Onvif"), 1}, {0x20, QStringLiteral("JC"), 5}, {0x40, QStringLiteral("iCatch"), 6},
  };
  const int capabilities = Tarsk_Client_GetVendorCap();
  for (const Vendor& vendor : vendors)
    if (capabilities & vendor.bit)
      m_vendor->addItem(vendor.text, vendor.value);
  if (m_vendor->count() > 0)
    m_vendor->setCurrentIndex(0);
  // A single vendor leaves nothing to choose, so the box is hidden, but its one item still
  // supplies the value addToCore sends. With no vendor at all that value reads as 0.
  const bool choice = m_vendor->count() > 1;
  m_vendor->setVisible(choice);
  m_vendorLabel->setVisible(choice);
}

void CDeviceEditDlg::setDeviceId(int device)
{
  m_deviceId = device;
}

// An empty or failed list leaves the box without entries. Its current data then reads as 0, which
// is also the id of the default group.
void CDeviceEditDlg::loadGroups()
{
  m_group->clear();
  std::vector<Tarsk_DeviceGroupInfo> groups(static_cast<size_t>(CGlobalLogic::kGroupSlots));
  int32_t count = CGlobalLogic::kGroupSlots;
  const int listed = m_gateway->getGroupList(groups.data(), &count);
  if (listed <= 0)
    return;
  // The smallest of the returned number, the count and the array's size bounds the loop, so that
  // neither answer of the gateway can lead it past the array.
  const int shown = qMin(qMin(listed, count), CGlobalLogic::kGroupSlots);
  for (int i = 0; i < shown; ++i) {
    const Tarsk_DeviceGroupInfo& group = groups[static_cast<size_t>(i)];
    // Group 0 is shown under a translated name, whatever name is stored for it.
    const QString name = group.ID == 0 ? tr("Default Group") : fixedText(group.Name, sizeof group.Name);
    m_group->addItem(name, group.ID);
  }
}

void CDeviceEditDlg::loadDevice()
{
  Tarsk_DeviceInfo record{};
  if (m_gateway->getDeviceInfo(m_deviceId, &record) <= 0) {
    FancyMessageBox::showMessage(tr("Read Device Info Error!"));
    return;
  }
  selectItemByData(m_vendor, record.Vendor);
  // Any login type but 0 is shown as the cloud entry, including the -1 of a device added from a
  // LAN search. recordWithTypedValues keeps that -1 when saving.
  m_loginType->setCurrentIndex(record.LoginType == kDialogLoginByAddress ? 0 : 1);
  m_port->setText(QString::number(record.Port));
  // One encoding both ways: the core's text fields hold the local 8-bit form.
  m_user->setText(fixedText(record.UserName, sizeof record.UserName));
  m_password->setText(fixedText(record.Password, sizeof record.Password));
  m_name->setText(fixedText(record.Name, sizeof record.Name));
  m_address->setText(fixedText(record.Address, sizeof record.Address));
  m_cloudId->setText(fixedText(record.CloudID, sizeof record.CloudID));
  // Only devices of vendor 0 may switch their login type. For a cloud account loadDialog locks the
  // box afterwards in any case.
  m_loginType->setEnabled(record.Vendor == 0);
  selectItemByData(m_group, record.GroupID);
}

void CDeviceEditDlg::loadDialog()
{
  // The groups come first, because loadDevice selects the device's group by id and needs the
  // entries in place.
  loadGroups();
  const bool cloudAccount = CUserRights::loggedInAccountKind() == 1;
  m_group->setEnabled(true);
  if (m_deviceId == -1) {
    setWindowTitle(dialogText("Add Device"));
    m_saveAndContinue->show();
    m_loginType->setCurrentIndex(0);
    m_port->setText(settingDefaultPort());
    m_user->setText(settingDefaultUser());
    m_password->setText(settingDefaultPwd());
    m_name->clear();
    m_address->clear();
    m_cloudId->clear();
    m_group->setCurrentIndex(0);
    m_vendor->setEnabled(true);
    m_loginType->setEnabled(true);
  } else {
    m_vendor->setEnabled(false);
    setWindowTitle(tr("Edit Device"));
    m_saveAndContinue->hide();
    loadDevice();
  }
  // This has to follow both branches above, since each of them sets the login type and may enable
  // its box. A cloud account logs in by serial only, and the serial of a stored device cannot be
  // changed.
  if (cloudAccount) {
    m_group->setEnabled(false);
    m_loginType->setCurrentIndex(1);
    m_loginType->setEnabled(false);
    m_cloudId->setEnabled(m_deviceId == -1);
  } else {
    m_cloudId->setEnabled(true);
  }
  // The box signals only a changed index. When a reload leaves the index as it was, this call is
  // what brings the visible fields in line.
  onSelectedLoginType(m_loginType->currentIndex());
}

void CDeviceEditDlg::onSelectedLoginType(int index)
{
  if (index < 0 || index >= m_loginType->count())
    return;
  const bool byAddress = m_loginType->itemData(index).toInt() == kDialogLoginByAddress;
  m_addressLabel->setVisible(byAddress);
  m_address->setVisible(byAddress);
  m_portLabel->setVisible(byAddress);
  m_port->setVisible(byAddress);
  m_cloudId->setVisible(!byAddress);
  if (!byAddress)
    m_cloudIdLabel->setText(settingDefaultCloudName());
  m_cloudIdLabel->setVisible(!byAddress);
}

// With the name "cam" and the typed text "cam1" the name becomes "cam1". "Gate" is not the
// beginning of that text and stays. An empty name begins every text, so a new device takes its
// name from the first character on.
void CDeviceEditDlg::onAddrChanged(const QString& text)
{
  // The name follows the typed address as long as the operator has not given
  // it a text of its own; deleting characters leaves it alone.
  const QString name = m_name->text();
  if (name.trimmed().size() >= text.size())
    return;
  if (!text.toLocal8Bit().startsWith(name.toLocal8Bit()))
    return;
  m_name->setText(text);
}

// The first check that fails decides the message, and an empty string means the values may be
// saved. The byte lengths at the end cover the hidden fields too, because recordWithTypedValues
// writes both the address and the serial.
QString CDeviceEditDlg::refusal(int loginType) const
{
  if (loginType == kDialogLoginByCloudSerial) {
    const int length = static_cast<int>(m_cloudId->text().size());
    if (length != 10 && length != 12 && length != 16)
      return tr("Wrong serial format!");
  }
  if (loginType == kDialogLoginByAddress && m_address->text().isEmpty())
    return tr("Input IP or Domain!");
  if (m_user->text().isEmpty())
    return tr("User name is Empty!");
  if (loginType == kDialogLoginByAddress) {
    if (!isDeviceAddress(m_address->text()))
      return tr("Wrong IP or Domain!");
    // toInt leaves number false for an empty or non-numeric text, so such a port is refused just
    // like 0 or 65536. With a cloud login the port is not checked.
    bool number = false;
    const int port = m_port->text().toInt(&number);
    if (!number || port < 1 || port > 65535)
      return tr("Port must be between 1 and 65535!");
  }
  // A text cut to its field would be another name, host or password.
  if (!fitsFixedField(m_name->text(), sizeof(Tarsk_DeviceInfo::Name)) ||
      !fitsFixedField(m_address->text(), sizeof(Tarsk_DeviceInfo::Address)) ||
      !fitsFixedField(m_user->text(), sizeof(Tarsk_DeviceInfo::UserName)) ||
      !fitsFixedField(m_password->text(), sizeof(Tarsk_DeviceInfo::Password)) ||
      !fitsFixedField(m_cloudId->text(), sizeof(Tarsk_DeviceInfo::CloudID)))
    return tr("Input is too long!");
  return QString();
}

// Starts from the stored record so that whatever the form does not offer keeps its value. The
// vendor is not written either; its box is locked while editing.
bool CDeviceEditDlg::recordWithTypedValues(Tarsk_DeviceInfo* record) const
{
  initDeviceInfo(record);
  if (m_gateway->getDeviceInfo(m_deviceId, record) <= 0)
    return false;
  bool number = false;
  const int port = m_port->text().toInt(&number);
  record->GroupID = m_group->currentData().toInt();
  setFixedText(record->Name, sizeof record->Name, m_name->text());
  setFixedText(record->Address, sizeof record->Address, m_address->text());
  setFixedText(record->UserName, sizeof record->UserName, m_user->text());
  setFixedText(record->Password, sizeof record->Password, m_password->text());
  setFixedText(record->CloudID, sizeof record->CloudID, m_cloudId->text());
  // Only a cloud login can get here with an unreadable port, as refusal stops it for an address
  // login.
  record->Port = number ? port : 0;
  // A device whose serial a LAN search found keeps that login.
  if (record->LoginType != -1)
    record->LoginType = m_loginType->currentData().toInt();
  return true;
}

// For a cloud login the serial goes into the key: "0123456789" is sent as
// "0123456789_000000000000". An address login sends an empty key. The gateway's result is returned
// unchanged for onSaveDeviceInfo to judge.
int CDeviceEditDlg::addToCore(int loginType)
{
  bool number = false;
  const int port = m_port->text().toInt(&number);
  QString key;
  if (loginType == kDialogLoginByCloudSerial)
    key = QStringLiteral("%1_000000000000").arg(m_cloudId->text());
  return m_gateway->addDevice(m_group->currentData().toInt(), loginType, m_address->text(),
                                             number ? port : 0, key, m_user->text(), m_password->text(),
                                             m_name->text(), m_vendor->currentData().toInt());
}

// The message about the full list appears only while adding; the same code during an edit gets the
// gateway's general error text.
void CDeviceEditDlg::reportRefusedSave(int result) const
{
  if (result == TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST)
    FancyMessageBox::showMessage(tr("Device is exist!"));
  else if (result == TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT && m_deviceId == -1)
    FancyMessageBox::showMessage(tr("The device list is full (%1 devices)!").arg(kMaxDevices));
  else
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
}

bool CDeviceEditDlg::onSaveDeviceInfo()
{
  const int loginType = m_loginType->currentData().toInt();
  const QString refused = refusal(loginType);
  if (!refused.isEmpty()) {
    FancyMessageBox::showMessage(refused);
    return false;
  }
  int result = 0;
  if (m_deviceId > 0) {
    Tarsk_DeviceInfo record{};
    // Editing a default record would overwrite the device with it.
    if (!recordWithTypedValues(&record)) {
      FancyMessageBox::showMessage(tr("Read Device Info Error!"));
      return false;
    }
    result = m_gateway->editDevice(m_deviceId, record);
  } else {
    result = addToCore(loginType);
  }
  if (result <= 0) {
    reportRefusedSave(result);
    return false;
  }
  // When adding, this puts the defaults back, ready for the next device; when editing, it shows
  // what the core has now stored.
  loadDialog();
  return true;
}

void CDeviceEditDlg::onAccept()
{
  // A refused save leaves the dialog open with the typed values still in it.
  if (onSaveDeviceInfo())
    accept();
}

void CDeviceEditDlg::onCancel()
{
  close();
}

void CDeviceEditDlg::showEvent(QShowEvent* event)
{
  // Reloading before the base class handles the event keeps the values of the last device from
  // showing up for this one.
  loadDialog();
  QDialog::showEvent(event);
}

// Does not pass keys on to QDialog, whose handler would reject the dialog on Escape.
void CDeviceEditDlg::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    onAccept();
    return;
  }
  // Escape and every other key that reaches the dialog do not close it.
  event->ignore();
}
