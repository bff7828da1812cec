// The "Channel Mode" tab of a recorder: the ways it can split its decoding
// between its virtual (analog) and its network channel groups, one table row
// per mode with the channel counts of each resolution, the current mode
// ticked in the first column; a click anywhere in a row chooses that mode.
// The record is type 67, 2064 bytes; only the current mode is written back.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QModelIndex>

class QLabel;
class QStandardItemModel;
class QTableView;

class CChannelModeConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 2064;
  static constexpr int kMaxModes = 32;
  static constexpr int kModeCountOffset = 8;
  static constexpr int kModesOffset = 12;
  static constexpr int kModeSize = 64;
  static constexpr int kCurrentModeOffset = 2060;
  static constexpr int kPlaybackMaxByte = 6;
  static constexpr int kPlaybackDefaultByte = 38;
  static constexpr int kMinColumnWidth = 50;

  explicit CChannelModeConfig(QWidget* parent = nullptr);

  QStandardItemModel* modeModel() const { return m_model; }
  QTableView* modeTable() const { return m_table; }
  // The row whose choice is ticked first, -1 for none.
  int checkedMode() const;

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onClickedDevicesTable(const QModelIndex& index);

private:
  void buildForm();
  void fillTable(int modes);
  void setColumnWidths();
  void showPlayback(int mode);
  quint8 modeByte(int mode, int byte) const;

  char* m_record = nullptr;
  QStandardItemModel* m_model;
  QTableView* m_table;
  QLabel* m_labelVirtual;
  QLabel* m_labelNet;
  QWidget* m_space;
  QLabel* m_labelPlayback;
  QLabel* m_playbackNumber;
  QLabel* m_labelPlaybackDefault;
  QLabel* m_playbackDefaultNumber;
  int m_modes = 0;  // rows shown, bounded to kMaxModes
};
