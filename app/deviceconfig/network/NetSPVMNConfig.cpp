/*
 * Lays out a fixed form from two tables of fields, with a switch above and a dashed line between
 * the two groups. The constructor registers the record buffer with the base class and builds the
 * widgets, but ties none of them to the record, so loading a record changes nothing on the page.
 * Every input is locked for that reason: an edit would have nowhere to go.
 */
#include "NetSPVMNConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace net_spvmn_config {

// One label and its input. Exactly one of edit and combo is set in each table entry; addFields
// looks at edit first and takes combo when edit is null.
struct SField {
  int row;
  // The label's grid column; the input goes one column to the right, so a row holds up to two
  // pairs in columns 0 to 3.
  int column;   // 0 or 2
  const char* label;
  const char* text;
  const char* edit;   // a line edit; null for a combo box
  const char* combo;
};

// Rows start at 1 because the Enable box takes row 0 of this grid. The texts are only marked for
// translation here; tr() looks them up when the page is built, in the same context.
const SField kUpper[] = {
    {1, 0, "labelSerSerialNo", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "SerSerialNo"), "lineEditSerSerialNo", nullptr},
    {1, 2, "labelSerDNS", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "SerDNS"), "lineEditSerDNS", nullptr},
    {2, 0, "labelSerIP", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "SerIP"), "lineEditSerIP", nullptr},
    {2, 2, "labelSerPort", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "SerPort"), "lineEditSerPort", nullptr},
    {3, 0, "labelDevNo", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "DevNo"), "lineEditDevNo", nullptr},
    {3, 2, "labelRegPasswd", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "RegPasswd"), "lineEditRegPasswd", nullptr},
    {4, 0, "labelLocalSer", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "LocalSer"), "lineEditLocalSer", nullptr},
    {4, 2, "labelRegEffect", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "RegEffect"), "lineEdit_9", nullptr},
    {5, 0, "labelHeartBeat", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "HeartBeat"), "lineEditHeartBeat", nullptr},
};
// Has a grid of its own, so its rows start again at 0. Two entries show the text "AlarmLevel", and
// only their object names tell them apart.
const SField kLower[] = {
    {0, 0, "labelChannel", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "Channel"), nullptr, "comboBoxChannel"},
    {1, 0, "labelChanSerialNo", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "ChanSerialNo"), "lineEditChanSerialNo", nullptr},
    {1, 2, "labelChannelAlarmLevel", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "AlarmLevel"), "lineEditChannelAlarmLevel",
     nullptr},
    {2, 0, "labelAlarm", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "Alarm"), nullptr, "comboBoxAlarm"},
    {3, 0, "labelAlarmSerialNo", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "AlarmSerialNo"), "lineEditAlarmSerialNo",
     nullptr},
    {3, 2, "labelAlarmLevel", QT_TRANSLATE_NOOP("CNetSPVMNConfig", "AlarmLevel"), "lineEditAlarmLevel", nullptr},
};

// The page becomes the parent of every widget and so deletes them; the grid only places them.
void addFields(QWidget* page, QGridLayout* grid, const SField* fields, int count)
{
  for (int i = 0; i < count; ++i) {
    const SField& field = fields[i];
    auto* label = new QLabel(CNetSPVMNConfig::tr(field.text), page);
    label->setObjectName(QLatin1String(field.label));
    grid->addWidget(label, field.row, field.column);
    QWidget* widget = nullptr;
    if (field.edit) {
      auto* edit = new QLineEdit(page);
      edit->setReadOnly(true);
      widget = edit;
      widget->setObjectName(QLatin1String(field.edit));
    } else {
      widget = new QComboBox(page);
      widget->setObjectName(QLatin1String(field.combo));
      // QComboBox has no read-only mode, so it is disabled, while a read-only line edit still lets
      // its text be selected and copied.
      widget->setEnabled(false);
    }
    widget->setAccessibleName(label->text());
    grid->addWidget(widget, field.row, field.column + 1);
  }
}

}  // namespace net_spvmn_config

CNetSPVMNConfig::CNetSPVMNConfig(QWidget* parent) : CConfigPageBase(parent)
{
  using namespace net_spvmn_config;
  setObjectName(QStringLiteral("CNetSPVMNConfig"));
  setWindowTitle(tr("CNetSPVMNConfig"));
  // No row: a save sends the record as it came.
  setConfigBuffer(CFG_TYPE_NET_SPVMN, kRecordSize);
  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_3"));
  outer->setContentsMargins(40, 30, 40, 30);
  auto* upper = new QGridLayout;
  upper->setObjectName(QStringLiteral("gridLayout"));
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  enable->setEnabled(false);
  upper->addWidget(enable, 0, 0, 1, 2);
  // The count comes from the array itself, so a new table entry needs no other change.
  addFields(this, upper, kUpper, int(sizeof kUpper / sizeof kUpper[0]));
  auto* separator = new QLabel(QString(80, QLatin1Char('-')), this);
  separator->setObjectName(QStringLiteral("label_16"));
  auto* lower = new QGridLayout;
  lower->setObjectName(QStringLiteral("gridLayout_2"));
  addFields(this, lower, kLower, int(sizeof kLower / sizeof kLower[0]));
  for (QGridLayout* grid : {upper, lower}) {
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
  }
  // Both grids were made without a parent; adding them here gives them to the outer layout.
  outer->addLayout(upper, 0, 0);
  outer->addWidget(separator, 1, 0);
  outer->addLayout(lower, 2, 0);
  // Row 3 and column 1 are empty and take the spare room, which keeps the form at the top left.
  outer->setRowStretch(3, 1);
  outer->setColumnStretch(1, 1);
}
