#pragma once

#include "widgets/DropWidget.h"

#include <QList>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

// The main window's "Batch Upgrade" page: the operator picks one firmware
// file and ticks devices; the core upgrades them one after the other and the
// page shows each device's progress and outcome in the device table.
class CBatchUpgradeWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CBatchUpgradeWidget(QWidget* parent = nullptr);

  static constexpr int kMaxPathCharacters = 256;
  static constexpr int kMaxDevices = 1024;

  // Takes a chosen firmware path into the field: empty changes nothing, a
  // path longer than kMaxPathCharacters is refused with a toast.
  void acceptFirmwarePath(const QString& path);
  // The ids the last Upgrade handed to the core, top to bottom.
  const QList<int>& batchDevices() const { return m_batchDevices; }

public slots:
  void onBtnUpgradeFileBroswe();
  void onBtnUpgrade();
  void onSelectAllChanged(int state);
  void onSelectAllDVRChanged(int state);
  void onSelectAllIPCChanged(int state);
  void onSelectAllNVRChanged(int state);
  void onUpdateDeviceBatchUpgradeProgress(long device, long handle, int mode, int progress, int state, int error);

private:
  void buildForm();
  void setUpTable();
  void connectControls();
  void selectOneKind(QCheckBox* chosen, int state);
  void clearResults(int row);
  void showProgress(int row, long device, int progress, int state, int error);

  QLineEdit* m_filePath = nullptr;
  QToolButton* m_browse = nullptr;
  QToolButton* m_upgrade = nullptr;
  QCheckBox* m_selectAll = nullptr;
  QCheckBox* m_selectIpc = nullptr;
  QCheckBox* m_selectDvr = nullptr;
  QCheckBox* m_selectNvr = nullptr;
  QLabel* m_defaultNote = nullptr;
  QTableView* m_table = nullptr;

  // False only while a select box is being handled, so the boxes it unticks
  // do not run their own handlers.
  bool m_selectGuard = true;
  QList<int> m_batchDevices;
  // Handed to the core, which reads it while it works through the batch.
  std::array<int32_t, kMaxDevices> m_deviceIds{};
};
