// The snapshot encoding page (type 39): size, quality and interval of the
// device's snapshots, kept in the encoding record's first channel block
// whatever channel is bound. The encoding container keeps it hidden; shown,
// it loads and saves like any page. A stored value no list shows leaves its
// list blank and goes back unchanged.
#pragma once

#include "deviceconfig/encode/EncodeRecordLayout.h"
#include "deviceconfig/framework/ConfigPageBase.h"

class QComboBox;

class CEncodeSnapShotConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = CEncodeRecordLayout::kRecordSize;
  static constexpr int kResolution = 1275924;
  static constexpr int kQuality = 1275932;
  static constexpr int kInterval = 1275936;
  static constexpr int kSnapCodes = 19;

  explicit CEncodeSnapShotConfig(QWidget* parent = nullptr);

  // Whether the page has been shown, and so talks to the hub itself.
  bool reachesHubItself() const { return m_reachesHub; }

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void loadResolutions(const CRecordBytes& bytes);
  void loadIntervals(qint32 stored);
  static void saveData(CRecordBytes& bytes, int offset, const QComboBox* box);

  char* m_record = nullptr;
  bool m_reachesHub = false;
  QComboBox* m_resolution;
  QComboBox* m_quality;
  QComboBox* m_interval;
};
