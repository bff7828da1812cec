/*
 * Adds one number box to the shared schedule form and ties it to the first four bytes of the
 * record. The constructor hands the base the record's offsets, then builds the box and connects
 * its correction. The base calls loadOptions during a load and storeOptions before a send; a
 * loaded value passes through the same correcting slot as typing.
 */
#include "SnapConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtEndian>

namespace snap_config {

// Wider than the range that is kept: a typed 12 passes the validator, and onPrePictureChanged then
// makes it 3.
constexpr int kTypedLimit = 30;
constexpr int kEditWidth = 80;

}  // namespace snap_config

// Within this class kSections is the byte offset 12 and hides the base's count of 6. The parts lie
// end to end: 12 + 7 * 6 * 28 = 1188 for the masks, and 1188 + 7 * 6 * 4 = 1356 for the record
// size.
CSnapConfig::CSnapConfig(QWidget* parent)
    : CScheduleConfigBase(parent, {CFG_TYPE_SNAPSHOT, kRecordSize, kRecordMode, kSections, kTypeMasks})
{
  setObjectName(QStringLiteral("CSnapConfig"));
  buildOptions();
  connect(m_preSnap, &QLineEdit::textChanged, this, &CSnapConfig::onPrePictureChanged);
}

void CSnapConfig::buildOptions()
{
  QGridLayout* grid = optionsGrid();
  auto* label = new QLabel(tr("Pre Snap"), this);
  label->setObjectName(QStringLiteral("labelPreRecord"));
  m_preSnap = new QLineEdit(this);
  m_preSnap->setObjectName(QStringLiteral("lineEditPreRecord"));
  m_preSnap->setAccessibleName(label->text());
  m_preSnap->setFixedWidth(snap_config::kEditWidth);
  m_preSnap->setContextMenuPolicy(Qt::NoContextMenu);
  m_preSnap->setValidator(new QIntValidator(0, snap_config::kTypedLimit, m_preSnap));
  auto* unit = new QLabel(tr("Pictures"), this);
  unit->setObjectName(QStringLiteral("labelSeconds"));
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_preSnap, 0, 1);
  grid->addWidget(unit, 0, 2);
  // Snapshot settings of their own are not offered.
  m_snapLabel = new QLabel(tr("Snap"), this);
  m_snapLabel->setObjectName(QStringLiteral("labelSnap"));
  m_snapSetting = CConfigPageLayout::commonButton(tr("SnapSetting"), this);
  m_snapSetting->setObjectName(QStringLiteral("toolButtonSnapSetting"));
  m_snapLabel->hide();
  m_snapSetting->hide();
  grid->addWidget(m_snapLabel, 1, 0);
  grid->addWidget(m_snapSetting, 1, 1);
  grid->setColumnStretch(3, 1);
  orderOptions({m_preSnap});
}

// setText fires textChanged again; that second call sees 1 or 3, takes neither branch and ends. An
// emptied box is not a number, so it turns to 1 at once.
void CSnapConfig::onPrePictureChanged(const QString& text)
{
  bool number = false;
  const int count = text.toInt(&number);
  if (number && count > kMostPictures)
    m_preSnap->setText(QString::number(kMostPictures));
  else if (!number || count < kFewestPictures)
    m_preSnap->setText(QString::number(kFewestPictures));
}

void CSnapConfig::loadOptions()
{
  // The box corrects what it is given: a device's 0 shows, and is saved, as 1.
  m_preSnap->setText(QString::number(qFromLittleEndian<qint32>(buffer() + kPreSnapshotCount)));
}

void CSnapConfig::storeOptions()
{
  qToLittleEndian<qint32>(m_preSnap->text().toInt(), buffer() + kPreSnapshotCount);
}
