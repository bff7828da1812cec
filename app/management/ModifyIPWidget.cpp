#include "ModifyIPWidget.h"

#include "TarskClient.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalLogic.h"
#include "management/DeviceAddress.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelRoles.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QToolButton>

namespace {

QString changeFormText(const char* text)
{
  return QCoreApplication::translate("CModifyIPWidget", text);
}

QLineEdit* addressEdit(QWidget* parent, const char* objectName)
{
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setMaxLength(16);
  edit->setInputMask(QStringLiteral("000.000.000.000"));
  return edit;
}

// The mask's blanks stay out of the text the checks and the core see.
QString typedAddress(const QLineEdit* edit)
{
  return edit->text().remove(QLatin1Char(' '));
}

bool isContiguousMask(uint32_t mask)
{
  return mask != 0 && ((~mask + 1) & ~mask) == 0;
}

}  // namespace

CModifyIPWidget::CModifyIPWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("CModifyIPWidget"));
  // The skin gives the editor its panel back; without it the cell editor
  // would show the table through.
  setAttribute(Qt::WA_StyledBackground);
  setAutoFillBackground(true);
  resize(170, 154);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout_2"));
  // Seven rows in the cell editor's fixed height: the spacing is what is left.
  grid->setContentsMargins(4, 3, 4, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->setColumnStretch(1, 1);
  m_ip = addressEdit(this, "lineEditIP");
  m_port = new QLineEdit(this);
  m_port->setObjectName(QStringLiteral("lineEditPort"));
  m_port->setMaxLength(5);
  m_mask = addressEdit(this, "lineEditSubMask");
  m_gateway = addressEdit(this, "lineEditGateway");
  m_user = new QLineEdit(this);
  m_user->setObjectName(QStringLiteral("lineEditUserName"));
  m_user->setMaxLength(31);
  // The built-in user as the core knows it; a translated name would be sent
  // as another user.
  m_user->setText(QString::fromLatin1(kBuiltInUserName));
  m_password = new QLineEdit(this);
  m_password->setObjectName(QStringLiteral("lineEditPassword"));
  m_password->setMaxLength(31);
  m_password->setEchoMode(QLineEdit::Password);
  m_ok = new QToolButton(this);
  m_ok->setObjectName(QStringLiteral("toolButtonOK"));
  m_ok->setText(changeFormText("OK"));
  m_ok->setMinimumWidth(60);

  const struct {
    const char* object;
    const char* text;
    QLineEdit* field;
  } rows[] = {{"label", "IP", m_ip},           {"label_6", "Port", m_port},
              {"label_2", "Submask", m_mask},  {"label_3", "Gateway", m_gateway},
              {"label_4", "UserName", m_user}, {"label_5", "Password", m_password}};
  int row = 0;
  for (const auto& r : rows) {
    auto* label = new QLabel(changeFormText(r.text), this);
    label->setObjectName(QString::fromLatin1(r.object));
    grid->addWidget(label, row, 0);
    grid->addWidget(r.field, row, 1);
    ++row;
  }
  grid->addWidget(m_ok, row, 1, Qt::AlignRight);
  connect(m_ok, &QToolButton::clicked, this, &CModifyIPWidget::onSave);
}

CModifyIPWidget::~CModifyIPWidget()
{
  if (m_change) {
    m_change->wait();
    delete m_change;
  }
}

void CModifyIPWidget::setDevice(const QString& key, int row, const QAbstractItemModel* model)
{
  m_deviceKey = key;
  m_row = row;
  m_model = model;
}

void CModifyIPWidget::setAddress(const QString& address, int port, const QString& mask, const QString& gateway)
{
  m_ip->setText(address);
  m_port->setText(QString::number(port));
  m_mask->setText(mask);
  m_gateway->setText(gateway);
}

bool CModifyIPWidget::changeRunning() const
{
  return m_change && m_change->isRunning();
}

QString CModifyIPWidget::refusal(const QString& address, const QString& mask, const QString& gateway,
                                 const QString& port)
{
  const auto ip = parseIPv4(address);
  if (!ip || *ip == 0 || (*ip >> 28) == 0xE || *ip == 0xFFFFFFFFu)
    return tr("Invalid IP address!");
  const auto subnet = parseIPv4(mask);
  if (!subnet || !isContiguousMask(*subnet))
    return tr("Invalid subnet mask!");
  const uint32_t host = *ip & ~*subnet;
  // /31 and /32 have no network or broadcast address of their own.
  if (*subnet < 0xFFFFFFFEu && (host == 0 || host == ~*subnet))
    return tr("Invalid IP address!");
  const auto router = parseIPv4(gateway);
  if (!router || (*router != 0 && ((*router & *subnet) != (*ip & *subnet) || *router == *ip)))
    return tr("Invalid gateway!");
  bool number = false;
  const int value = port.toInt(&number);
  if (!number || value < 1 || value > 65535)
    return tr("Port must be between 1 and 65535!");
  return QString();
}

void CModifyIPWidget::onSave()
{
  if (changeRunning())
    return;
  const QString address = typedAddress(m_ip);
  const QString mask = typedAddress(m_mask);
  const QString gateway = typedAddress(m_gateway);
  const QString refused = refusal(address, mask, gateway, m_port->text());
  if (!refused.isEmpty()) {
    FancyMessageBox::showMessage(refused);
    return;
  }
  const QByteArray key = m_deviceKey.toLocal8Bit();
  const QByteArray ip = address.toLocal8Bit();
  const QByteArray subnet = mask.toLocal8Bit();
  const QByteArray router = gateway.toLocal8Bit();
  const QByteArray user = m_user->text().toLocal8Bit();
  const QByteArray password = m_password->text().toLocal8Bit();
  const int port = m_port->text().toInt();
  if (m_change) {
    m_change->wait();
    delete m_change;
  }
  // The core waits for the device's answer as long as the connector lets it:
  // the GUI goes on meanwhile, with OK disabled until the answer.
  QPointer<CModifyIPWidget> self(this);
  m_change = QThread::create([=] {
    const int result = Tarsk_Client_ModifyIPWithoutLogin(key.constData(), ip.constData(), port, subnet.constData(),
                                                         router.constData(), user.constData(), password.constData());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, result] {
          if (self)
            self->onChangeAnswered(result);
        },
        Qt::QueuedConnection);
  });
  m_ok->setEnabled(false);
  m_change->start();
}

int CModifyIPWidget::currentRow() const
{
  // A search may have refilled the list since the editor opened: the change
  // belongs to the row that holds the device now.
  if (!m_model)
    return -1;
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (m_model->index(row, 0).data(ItemRole::Identity).toString() == m_deviceKey)
      return row;
  return -1;
}

void CModifyIPWidget::onChangeAnswered(int result)
{
  m_ok->setEnabled(true);
  if (result <= 0) {
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    return;
  }
  FancyMessageBox::showMessage(tr("Success!"));
  const int row = currentRow();
  if (row >= 0)
    emit ipSaved(row, typedAddress(m_ip), m_port->text().toInt(), typedAddress(m_mask), typedAddress(m_gateway));
}

void CModifyIPWidget::hideEvent(QHideEvent* event)
{
  // The password does not outlive the editor's use.
  m_password->clear();
  QWidget::hideEvent(event);
}
