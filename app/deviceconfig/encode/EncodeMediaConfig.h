// The stream encoding page, the encoding container's "Media" tab: how the
// bound channel encodes its main and extra streams (type 37). Its lists come
// from the record's ability tables; its bit-rate lists only from the
// device's answers to the queries every change sends; after a change of
// resolution it cuts the extra stream down to the capacity left
// (CExtraStreamFit).
//
// An unedited save sends back the bytes it loaded: a list that shows no
// stored value writes nothing, and the bit rates and the profile go back as
// loaded unless the operator picked them or a change refilled the rates.
#pragma once

#include "EncodeRecordLayout.h"
#include "ExtraStreamFit.h"
#include "deviceconfig/framework/ConfigPageBase.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

class CEncodeMediaConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = CEncodeRecordLayout::kRecordSize;
  static constexpr int kQueryValues = 32;    // the 128-byte query block
  static constexpr int kReselectionMark = 7; // its int32 at byte 28
  static constexpr int kMostRates = 6;

  explicit CEncodeMediaConfig(QWidget* parent = nullptr);

  // The record's channel block of the last accepted load.
  int channel() const { return m_channel; }
  bool isLoaded() const { return m_loaded; }
  bool isProfileShown() const { return m_profileShown; }
  const qint32* queryBlock() const { return m_query.data(); }
  // The channel block the record's channel stands for: the block of the
  // bound channel, block 0 for a camera bound as a whole; -1 when the
  // record has no block for it.
  static int recordChannel();

signals:
  void getCodeStearmValue(char* record, int channel, int stream, int* table);
  void getCodeStreamValueByFrameChanged(char* record, int channel, char* format, int stream, int* reserved);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onUpdateQualifiedRate(int stream, char* table);
  void onUpdateEncodeBitRateValue(int stream, char* table, int value);
  // A change of compression asks nothing; it is read at save.
  void onChangeCurrentIndexCompressionMain(int index);
  void onChangeCurrentIndexResolutionMain(int index);
  void onChangeCurrentIndexQualityMain(int index);
  void onChangeCurrentIndexFPSMain(int index);
  void onChangeCurrentIndexStreamCtrlMain(int index);
  void onChangeCurrentIndexResolutionExtra(int index);
  void onChangeCurrentIndexQualityExtra(int index);
  void onChangeCurrentIndexFPSExtra(int index);
  void onChangeCurrentIndexStreamCtrlExtra(int index);
  void onExtraVideoCheckStateChanged(int state);

protected:
  void showEvent(QShowEvent* event) override;

private:
  struct SStream {
    QComboBox* compression;
    QComboBox* resolution;
    QComboBox* quality;
    QComboBox* fps;
    QComboBox* control;
    QComboBox* bitRate;
    QComboBox* iFrameInterval;
    QCheckBox* video;
    QCheckBox* audio;
    bool ratePicked = false;    // the operator chose a bit rate
    bool rateRefilled = false;  // a change's answer filled the bit rates
  };

  void buildForm();
  void buildStream(SStream& s, const char* suffix);
  void fillFixedLists();
  void connectSlots();
  CRecordBytes record() const { return CRecordBytes(m_record, kRecordSize); }
  int streamBlock(int stream) const { return CEncodeRecordLayout::streamBlock(m_channel, stream); }
  SStream& stream(int stream) { return stream == CEncodeRecordLayout::kMainStream ? m_main : m_extra; }

  bool refuseChannel(int channel);
  void loadCompressions(int stream);
  void loadResolutions(int stream);
  void loadFps(int stream, int limitOffset);
  void loadStream(int stream);
  void loadProfile();
  void saveStream(int stream);
  void saveProfile();
  static void setFlag(CRecordBytes& bytes, int offset, bool on);
  // The enable rule: CBR edits the bit rate, any other control the quality.
  void applyControl(int stream, int position);

  // The change slots: each writes its field and sends one query.
  bool mayChange(int index);
  void changeResolution(int stream, int index);
  void changeQuality(int stream, int index);
  void changeFps(int stream, int index);
  void changeControl(int stream, int index);
  void askRates(int stream);

  void fillRates(int stream, const char* table, qint32 reference);
  void runFit();
  void showExtraWidgets(bool shown);

  char* m_record = nullptr;
  int m_channel = 0;
  std::vector<char> m_blockCopy;  // the channel block as loaded or last saved
  std::array<qint32, kQueryValues> m_query{};
  CExtraStreamFit m_fit;
  bool m_loaded = false;
  bool m_profileShown = false;
  bool m_profilePicked = false;
  bool m_recompute = false;
  bool m_reselecting = false;
  Qt::CheckState m_extraAudio = Qt::Unchecked;

  SStream m_main{};
  SStream m_extra{};
  QLabel* m_profileLabel;
  QComboBox* m_profile;
  QGridLayout* m_grid;
};
