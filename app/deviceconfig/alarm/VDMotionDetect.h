// The motion-detection page: whether motion detection of the bound channel
// is on, how sensitive it is, its region (edited over a fresh snapshot in
// the region dialog), the interval, the periods and what the device does on
// motion (the alarm linkage block), in its record of type 43. A tab of the
// video detection container.
//
// The region goes back into the record only when the dialog holds this
// record's region: it took the record's masks at the load, or the operator
// confirmed the dialog since. Otherwise the record's masks stay as loaded.
#pragma once

#include "AlarmLinkagePage.h"

class CAreaSelect;
class CRecordRow;
class QComboBox;
class QLineEdit;
class QToolButton;

class CVDMotionDetect : public CAlarmLinkagePage {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1720;
  static constexpr int kRegionRows = 20;
  static constexpr int kRegionColumns = 24;
  static constexpr int kEnable = 28;
  static constexpr int kSensitivity = 32;  // 1 lowest to 6 highest
  static constexpr int kMasks = 36;        // 32 masks, one a row
  static constexpr int kLinkage = 164;
  static constexpr int kRegionFlag = 1716;

  explicit CVDMotionDetect(QWidget* parent = nullptr);

  CAreaSelect* areaDialog() const { return m_area; }
  QToolButton* regionButton() const { return m_regionButton; }
  QComboBox* sensitivityBox() const { return m_sensitivity; }
  QLineEdit* intervalEdit() const { return m_interval; }
  // Whether a save writes the dialog's masks into the record.
  bool writesRegion() const { return m_regionTaken || m_regionConfirmed; }

signals:
  // A still picture of the bound channel, for the region dialog's backdrop.
  void catchPicture();

public slots:
  void onBtnRegionSetting();
  // A captured picture: opens the region dialog over it when this page
  // asked for one, is shown, and the dialog is not open already.
  void onUpdateCapturePic(QString file);

private:
  // Returns the period button.
  QToolButton* buildForm();
  // Rows and columns both in 1..32 in the loaded record.
  bool regionUsable(const CRecordBytes& record) const;
  void updateRegionButton();
  void takeRegion(const CRecordBytes& record);
  void putRegion();
  void dropAreaDialog();

  CAreaSelect* m_area;
  QComboBox* m_sensitivity = nullptr;
  QToolButton* m_regionButton = nullptr;
  QLineEdit* m_interval = nullptr;
  CRecordRow* m_masksRow = nullptr;
  bool m_regionTaken = false;      // the dialog took this record's masks at the load
  bool m_regionConfirmed = false;  // the operator confirmed the dialog since the load
  bool m_picturePending = false;   // this page asked for a picture
  bool m_loaded = false;           // a record was loaded
};
