/*
 * Ties the widgets to the record and keeps a region dialog beside them, whose masks travel
 * separately. After a load the masks go from the record into the dialog, and before a save they go
 * back through a raw row, if the dialog is known to hold this record's region. Editing takes two
 * steps: the button asks for a picture by signal, and the picture's arrival opens the dialog.
 * Three flags carry the state between these steps: region taken, region confirmed and picture
 * pending.
 */
#include "VDMotionDetect.h"

#include "AreaSelect.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtEndian>

namespace vd_motion_detect {

// Listed by rising level, one below the value in the record: index 0 stands for level 1 and index
// 5 for level 6.
const char* const kSensitivityNames[] = {
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Lowest"),    QT_TRANSLATE_NOOP("CVDMotionDetect", "Lower"),
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Middle"),    QT_TRANSLATE_NOOP("CVDMotionDetect", "Higher"),
    QT_TRANSLATE_NOOP("CVDMotionDetect", "Very High"), QT_TRANSLATE_NOOP("CVDMotionDetect", "Highest")};

bool inRegionRange(qint32 count, int most)
{
  return count >= 1 && count <= most;
}

}  // namespace vd_motion_detect

CVDMotionDetect::CVDMotionDetect(QWidget* parent) : CAlarmLinkagePage(parent), m_area(nullptr)
{
  setObjectName(QStringLiteral("CVDMotionDetect"));
  setWindowTitle(QStringLiteral("CVDMotionDetect"));
  setConfigBuffer(CFG_TYPE_MOTION_ALARM, kRecordSize);
  QToolButton* period = buildForm();
  for (const char* name : vd_motion_detect::kSensitivityNames)
    m_sensitivity->addItem(tr(name));
  // Created before the load hook below, which hands it the masks of each record.
  m_area = new CAreaSelect(this);
  m_area->hide();
  bindLinkage(kEnable, kLinkage, period);
  form().int32(kSensitivity, m_sensitivity).bias(1);
  m_masksRow = &form().raw(kMasks, CAreaSelect::kMaskBytes);
  form().afterLoad([this](CRecordBytes& record) {
    // Set before updateRegionButton, which keeps the button disabled until a record was loaded.
    m_loaded = true;
    takeRegion(record);
    updateRegionButton();
  });
  // The masks are handed to their raw row just before the save, so edits in the dialog leave the
  // form alone until then.
  form().beforeSave([this](CRecordBytes&) { putRegion(); });
  // After the page's Enable rule, which enables the button with the rest.
  connect(enableBox(), &QCheckBox::stateChanged, this, &CVDMotionDetect::updateRegionButton);
  connect(m_regionButton, &QToolButton::clicked, this, &CVDMotionDetect::onBtnRegionSetting);
  // A load going out or another pair bound: the dialog no longer edits the
  // record the buffer will hold, and a picture asked for belongs to the old one.
  connect(this, &CConfigPageBase::saveStateChanged, this, [this](bool canSave) {
    if (!canSave)
      dropAreaDialog();
  });
}

// Row 1 takes sensitivity and region, row 2 the period and row 3 the interval; endForm is given 4,
// the next free row. A row added here has to move that number along.
QToolButton* CVDMotionDetect::buildForm()
{
  QGridLayout* grid = beginForm();
  auto* sensitivityLabel = new QLabel(tr("Sensitivity"), this);
  sensitivityLabel->setObjectName(QStringLiteral("label"));
  m_sensitivity = new QComboBox(this);
  m_sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
  m_sensitivity->setMinimumWidth(150);
  auto* regionLabel = new QLabel(tr("Region"), this);
  regionLabel->setObjectName(QStringLiteral("label_3"));
  m_regionButton = CConfigPageLayout::commonButton(tr("Setting"), this);
  m_regionButton->setObjectName(QStringLiteral("toolButtonRegionSetting"));
  m_regionButton->setEnabled(false);
  grid->addWidget(sensitivityLabel, 1, 0);
  grid->addWidget(m_sensitivity, 1, 1);
  grid->addWidget(regionLabel, 1, 2);
  grid->addWidget(m_regionButton, 1, 3, 1, 2, Qt::AlignLeft);
  QToolButton* period = addPeriodRow(grid, 2);
  period->setObjectName(QStringLiteral("toolButtonPeriodSetting"));
  auto* intervalLabel = new QLabel(tr("Interval"), this);
  intervalLabel->setObjectName(QStringLiteral("label_4"));
  m_interval = new QLineEdit(this);
  m_interval->setObjectName(QStringLiteral("lineEditInterval"));
  m_interval->setMaximumWidth(80);
  auto* seconds = new QLabel(tr("Seconds"), this);
  seconds->setObjectName(QStringLiteral("label_5"));
  // The unit right after the field, not in the next column.
  auto* intervalRow = new QHBoxLayout;
  intervalRow->setSpacing(8);
  intervalRow->addWidget(m_interval);
  intervalRow->addWidget(seconds);
  intervalRow->addStretch(1);
  grid->addWidget(intervalLabel, 3, 0);
  grid->addLayout(intervalRow, 3, 1);
  using Block = CAlarmLinkageBlock;
  endForm(grid, 4, {Block::ShowMessage, Block::SendEmail, Block::WriteLog, Block::Buzzer, Block::Ftp, Block::PhoneReport});
  return period;
}

bool CVDMotionDetect::regionUsable(const CRecordBytes& record) const
{
  using namespace vd_motion_detect;
  return inRegionRange(record.int32(kRegionRows), CAreaSelect::kMostRows) &&
         inRegionRange(record.int32(kRegionColumns), CAreaSelect::kMostColumns);
}

// Needs all three: the page enabled, a record loaded, and a grid size in range. It runs after each
// load and each change of the enable box, since either can alter the answer.
void CVDMotionDetect::updateRegionButton()
{
  // Before the first load the buffer holds no record.
  m_regionButton->setEnabled(enableBox()->isChecked() && m_loaded && regionUsable(form().record()));
}

// Both flags fall first, so a confirmation given for the previous record can't write its region
// into this one.
void CVDMotionDetect::takeRegion(const CRecordBytes& record)
{
  m_regionConfirmed = false;
  m_regionTaken = false;
  // With the flag at zero the dialog is not given the masks, and a save leaves them as loaded
  // unless the operator confirms the dialog.
  if (record.byte(kRegionFlag) == 0)
    return;
  quint32 masks[CAreaSelect::kMasks];
  for (int i = 0; i < CAreaSelect::kMasks; ++i)
    masks[i] = record.uint32(kMasks + 4 * i);
  m_regionTaken = m_area->setAreaMasks(record.int32(kRegionRows), record.int32(kRegionColumns), masks);
}

// Packs the masks in the record's layout, four bytes each with the lowest first: a second mask of
// 3 becomes 03 00 00 00 at bytes 4 to 7.
void CVDMotionDetect::putRegion()
{
  if (!writesRegion())
    return;
  quint32 masks[CAreaSelect::kMasks];
  m_area->copyAreaMasks(masks);
  QByteArray bytes(CAreaSelect::kMaskBytes, '\0');
  for (int i = 0; i < CAreaSelect::kMasks; ++i)
    qToLittleEndian(masks[i], bytes.data() + 4 * i);
  m_masksRow->setRawBytes(bytes);
}

// Clearing the pending flag makes a picture that arrives late be ignored; rejecting ends the
// exec() in onUpdateCapturePic without a confirmation.
void CVDMotionDetect::dropAreaDialog()
{
  m_picturePending = false;
  if (m_area->isVisible())
    m_area->reject();
}

void CVDMotionDetect::onBtnRegionSetting()
{
  if (!canSave())
    return;
  // Set before the signal, because a directly connected receiver may deliver the picture before
  // emit returns.
  m_picturePending = true;
  emit catchPicture();
}

void CVDMotionDetect::onUpdateCapturePic(QString file)
{
  if (!m_picturePending || !isVisible() || m_area->isVisible())
    return;
  m_picturePending = false;
  m_area->setBackgroundPicture(file);
  // exec() runs an event loop of its own, so a load can finish while the dialog is open. The count
  // from before tells whether the record is still the same afterwards.
  const int loads = loadCount();
  const int result = m_area->exec();
  // Confirmed for this record only: a reload or rebind rejected the dialog.
  if (result == QDialog::Accepted && loads == loadCount() && canSave() && m_area->regionRows() > 0)
    m_regionConfirmed = true;
}
