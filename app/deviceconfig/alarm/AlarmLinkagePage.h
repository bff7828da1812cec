// The base of the video-detection pages that carry an alarm linkage block
// (camera masking, video loss): the block over the page's form, the page's
// period dialog, the block's slots under the names every linkage page
// answers to, and the Enable rule of these pages.
#pragma once

#include "AlarmLinkageBlock.h"
#include "deviceconfig/framework/ConfigPageBase.h"

class CAlarmPeriod;
class QCheckBox;
class QGridLayout;
class QToolButton;

class CAlarmLinkagePage : public CConfigPageBase {
  Q_OBJECT

public:
  CAlarmPeriod* periodDialog() const { return m_dialog; }
  CAlarmLinkageBlock* linkage() const { return m_linkage; }
  QCheckBox* enableBox() const { return m_enable; }
  // "Setting" beside "Period": opens the period dialog.
  QToolButton* periodButton() const { return m_periodButton; }

public slots:
  void onRecordChannelSelected(int index) { m_linkage->onRecordChannelSelected(index); }
  void onAlarmOutChannelSelected(int index) { m_linkage->onAlarmOutChannelSelected(index); }
  void onSnapshotChannelSelected(int index) { m_linkage->onSnapshotChannelSelected(index); }
  void onTourChannelSelected(int index) { m_linkage->onTourChannelSelected(index); }
  void onPTZActivitionChannelSelected(int index) { m_linkage->onPTZActivitionChannelSelected(index); }
  void onPTZActiveOprSelected(int op) { m_linkage->onPTZActiveOprSelected(op); }
  void onRecordEnableStatusChanged(int state) { m_linkage->onRecordEnableStatusChanged(state); }
  void onAlarmOutEnableStatusChanged(int state) { m_linkage->onAlarmOutEnableStatusChanged(state); }
  void onSnapshotEnableStatusChanged(int state) { m_linkage->onSnapshotEnableStatusChanged(state); }
  void onTourEnableStatusChanged(int state) { m_linkage->onTourEnableStatusChanged(state); }
  void onPTZActivitionParamEdit(const QString& text) { m_linkage->onPTZActivitionParamEdit(text); }
  void onBtnPeriodSetting() { m_linkage->onBtnPeriodSetting(); }
  // Enables every widget of the page's form but checkBoxEnable while the
  // state is checked; the page's dialogs are windows of their own and keep
  // their state.
  void onEnableCheckStatusChanged(int state);
  void onGetAlarmPeriod() { m_linkage->onGetAlarmPeriod(); }

protected:
  explicit CAlarmLinkagePage(QWidget* parent = nullptr);

  // After the page built its form (its checkBoxEnable, its period button
  // and the block's widgets): the alarm's enable flag at enableAt, the
  // linkage sub-record at linkageAt, its counts from the record's header.
  void bindLinkage(int enableAt, int linkageAt, QToolButton* periodButton);
  // Only the block, for a page with a rule of its own for its Enable box:
  // the sub-record at the base base() gives at every load (-1: none), the
  // counts and row flags from caps.
  void bindBlock(const CAlarmLinkageBlock::Base& base, const CAlarmLinkageBlock::CapsSource& caps,
                 QToolButton* periodButton);

  // The form's parts every linkage page has: the grid with checkBoxEnable
  // on top; "Period" with its Setting button in a row; the block's rows
  // from a row on, with its actions in the order given.
  QGridLayout* beginForm();
  QToolButton* addPeriodRow(QGridLayout* grid, int row);
  void endForm(QGridLayout* grid, int row, const QList<CAlarmLinkageBlock::Action>& actions);

private:
  CAlarmPeriod* m_dialog;
  CAlarmLinkageBlock* m_linkage = nullptr;
  QCheckBox* m_enable = nullptr;
  QToolButton* m_periodButton = nullptr;
};
