#pragma once

#include "TarskRecords.h"
#include "widgets/DropWidget.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

// The main window's "Record Settings" page: the record plan of each of the 64
// windows of the first monitor page, and the storage settings of local
// recording. It stores nothing of its own: the core keeps both.
class CRecordSettings : public CDropWidget {
  Q_OBJECT

public:
  explicit CRecordSettings(QWidget* parent = nullptr);
  ~CRecordSettings() override;

  static constexpr int kWindows = 64;
  static constexpr int kAllWindows = -1;

  // The bounds of the two spin boxes, from the user's config.ini.
  struct Bounds {
    int minLeaveSpace = 5000;
    int maxLeaveSpace = 5000000;
    int minPackageTime = 5;
    int maxPackageTime = 120;
  };
  static Bounds readBounds(const QString& userName);

public slots:
  void onCurrentWindow(int index);
  void onApply();
  void onDefault();
  void onCheckEveryDay(int state);
  // The copy buttons stay hidden: the page offers no copying of plans.
  void onCopy() {}
  void onPaste() {}
  void onCopyAll() {}

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  QGroupBox* buildStorageGroup();
  QGroupBox* buildPlanningGroup();
  QGroupBox* buildRecordGroup();
  void applyBounds();
  void probeDrives();
  void reloadStorageControls();
  void rebuildWindowList();
  Tarsk_RecordPlan& cachedPlan(int key);
  void showPlan(const Tarsk_RecordPlan& plan);
  // Copies the controls' days and enable flag into plan.
  void takeDays(Tarsk_RecordPlan& plan) const;
  // Fills settings from the controls; false, after its toast, when a
  // checked drive lacks free space or cannot tell.
  bool takeStorageSettings(Tarsk_RecordSettings& settings) const;
  bool storePlans(const QMap<int, Tarsk_RecordPlan>& plans);
  void resetStoredPlans();
  QList<QCheckBox*> dayBoxes() const;

  QString m_userName;
  Bounds m_bounds;
  QMap<int, Tarsk_RecordPlan> m_plans;
  int m_currentKey = 0;
  QMap<QString, QCheckBox*> m_driveBoxes;

  QGridLayout* m_driveGrid = nullptr;
  QSpinBox* m_sbLeaveSpace = nullptr;
  QSpinBox* m_sbPackageTime = nullptr;
  QLabel* m_labelReserveSpace = nullptr;
  QLabel* m_labelPacketTime = nullptr;
  QRadioButton* m_rbStopRec = nullptr;
  QRadioButton* m_rbRecover = nullptr;
  QCheckBox* m_ckbEveryDay = nullptr;
  QFrame* m_weekFrame = nullptr;
  QCheckBox* m_ckbMonday = nullptr;
  QCheckBox* m_ckbTuesday = nullptr;
  QCheckBox* m_ckbWednesday = nullptr;
  QCheckBox* m_ckbThursday = nullptr;
  QCheckBox* m_ckbFriday = nullptr;
  QCheckBox* m_ckbSaturday = nullptr;
  QCheckBox* m_ckbSunday = nullptr;
  QCheckBox* m_ckbEnable = nullptr;
  QTimeEdit* m_teStart = nullptr;
  QTimeEdit* m_teEnd = nullptr;
  QComboBox* m_comboBoxWindow = nullptr;
  QToolButton* m_btnApply = nullptr;
  QToolButton* m_btnDefault = nullptr;
};
