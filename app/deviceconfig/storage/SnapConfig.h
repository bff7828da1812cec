// The snapshot schedule page of the bound channel (type 34): the week's
// sections and mode of the schedule base and the number of pictures taken
// before an event (1 to 3).
#pragma once

#include "ScheduleConfigBase.h"

class QLabel;
class QLineEdit;
class QToolButton;

class CSnapConfig : public CScheduleConfigBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1356;
  static constexpr int kPreSnapshotCount = 0;
  static constexpr int kRecordMode = 8;
  static constexpr int kSections = 12;
  static constexpr int kTypeMasks = 1188;
  static constexpr int kFewestPictures = 1;
  static constexpr int kMostPictures = 3;

  explicit CSnapConfig(QWidget* parent = nullptr);

  QLineEdit* preSnapEdit() const { return m_preSnap; }

public slots:
  // Keeps the count within 1 to 3 while the operator types.
  void onPrePictureChanged(const QString& text);

protected:
  void loadOptions() override;
  void storeOptions() override;

private:
  void buildOptions();

  QLineEdit* m_preSnap;
  QLabel* m_snapLabel;
  QToolButton* m_snapSetting;
};
