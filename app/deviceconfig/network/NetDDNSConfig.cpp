/*
 * Shows one entry of a record that starts with a list of type names and goes on with an entry per
 * type. A load fills the combo box from the names, and currentEntry then tells the row array which
 * entry the widgets stand for. Choosing another type reloads only those rows from the record
 * already held, without asking the device. The m_loading flag keeps the two paths apart, since
 * filling the list also moves its current index.
 */
#include "NetDDNSConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace net_ddns_config {

constexpr int kTypeCount = 0;
// Five names of 64 bytes from byte 4 end at 324, where the first entry starts; five entries of 336
// bytes then reach 2004, the record size.
constexpr int kTypeNames = 4;
constexpr int kNameWidth = 64;
// Fields of an entry.
constexpr int kEnable = 0;
// Counted from the start of the entry: for entry 2 the domain lies at 324 + 2 * 336 + 66 = 1062 in
// the record.
constexpr int kDomain = 66;
constexpr int kUserName = 204;
constexpr int kPassword = 268;
constexpr int kTextWidth = 64;

// A type name as the translation files give it, else as the device stores
// it, in the local code page.
QString typeText(const QByteArray& name)
{
  // translate returns the source text, read as UTF-8, when it finds no translation. Equality with
  // that reading therefore means untranslated, and the bytes are decoded again in the local code
  // page.
  const QString translated = QCoreApplication::translate("CNetDDNSConfig", name.constData());
  return translated == QString::fromUtf8(name) ? QString::fromLocal8Bit(name) : translated;
}

}  // namespace net_ddns_config

CNetDDNSConfig::CNetDDNSConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetDDNSConfig"));
  setConfigBuffer(CFG_TYPE_NET_DDNS, kRecordSize);
  buildForm();
  describeRecord();
  // Connected after describeRecord, since the slot dereferences m_entry, which is set there.
  connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNetDDNSConfig::onSelectDDNS);
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetDDNSConfig::onCheckEnabledChanged);
}

int CNetDDNSConfig::currentEntry() const
{
  // The item's data is the name's position, which the list took within the count.
  bool ok = false;
  // With an empty list the data is an invalid QVariant, toInt clears ok, and the result is -1.
  const int entry = m_type->currentData().toInt(&ok);
  return ok && entry >= 0 && entry < kMostTypes ? entry : -1;
}

void CNetDDNSConfig::describeRecord()
{
  using namespace net_ddns_config;
  CRecordForm& f = form();
  // Set before the names go in: the index changes they cause would otherwise make onSelectDDNS
  // load an entry in the middle of the load.
  f.beforeLoad([this](CRecordBytes&) { m_loading = true; });
  f.names(m_type, kTypeCount, kMostTypes, kTypeNames, kNameWidth).shownAs(typeText);
  // Without a type no entry is chosen: the rows are off and nothing is sent.
  m_entry = f.array(kFirstEntry, kEntryBytes, kMostTypes, [this] { return currentEntry(); });
  m_entry->flag(kEnable, m_enable);
  m_entry->text(kDomain, kTextWidth, m_domain).filling();
  m_entry->text(kUserName, kTextWidth, m_userName).filling();
  m_entry->text(kPassword, kTextWidth, m_password).filling();
  f.afterLoad([this](CRecordBytes&) {
    // Cleared once the rows are filled, so that the operator's next choice gets through.
    m_loading = false;
    onCheckEnabledChanged(m_enable->checkState());
  });
}

void CNetDDNSConfig::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("comboBoxDDNSType"));
  m_type->setMinimumWidth(CNetFormLayout::kEditWidth);
  m_type->setAccessibleName(tr("DDNS Type"));
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(m_type);
  typeRow->addSpacing(10);
  typeRow->addWidget(m_enable);
  typeRow->addStretch(1);
  grid->addWidget(new QLabel(tr("DDNS Type"), this), 0, 0);
  grid->addLayout(typeRow, 0, 1);
  m_domain = CNetFormLayout::lineEdit(this, "lineEditDomain");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  CNetFormLayout::addRow(grid, 1, tr("Domain"), m_domain);
  CNetFormLayout::addRow(grid, 2, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 3, tr("Password"), m_password);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
}

void CNetDDNSConfig::onSelectDDNS(int position)
{
  // The index is -1 when the list is emptied, and before the first load there is no record to show
  // an entry from.
  if (position < 0 || m_loading || !form().isLoaded())
    return;
  // The combo box already holds the new index when it signals, so currentEntry, asked through the
  // row array, gives the new entry.
  form().load(*m_entry);
  // Needed when both types have the same Enable state, as the box then sends no signal.
  onCheckEnabledChanged(m_enable->checkState());
}

void CNetDDNSConfig::onCheckEnabledChanged(int state)
{
  CNetFormLayout::setEnabled({m_domain, m_userName, m_password}, state != 0);
}

void CNetDDNSConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update DDNS Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
