// The overlay page: what the bound device draws over one channel's picture
// (type 38): the channel title and the date and time text (whether each is
// shown, and where), up to four region masks, the overlay transparency and
// three status switches. The operator places the items by dragging them over
// a still picture of the channel; the title also goes to the device as a
// one-bit bitmap of the label, rendered here.
//
// The record holds a block and a title slot for each of 32 channels; the
// page edits the block of its channel index, which follows the hub's bound
// channel. Everything else in the record goes back as loaded, and so does
// every position, flag and value the operator did not change.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

class CRecordRow;
class CRegionalCoverageWidget;
class COverplayOSDWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class COutputModeConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 711360;
  static constexpr int kChannels = 32;        // blocks and title slots the record holds
  static constexpr int kBlocks = 16;          // block n at 16 + 360 n
  static constexpr int kBlockBytes = 360;
  static constexpr int kTitleSlots = 11536;   // slot n at 11,536 + 64 n
  static constexpr int kTitleSlotBytes = 64;
  static constexpr int kTitleBytes = 42;      // the most a title may take
  static constexpr int kBitmap = 39432;       // width, height, then the bits
  static constexpr int kBitmapArea = 76304 - (kBitmap + 8);
  static constexpr int kGeneralCopy = 702544;
  static constexpr int kMasks = 4;

  explicit COutputModeConfig(QWidget* parent = nullptr);
  ~COutputModeConfig() override;

  // The channel index the page edits (the bound channel, 0 for a negative one).
  int channelIndex() const { return m_channel; }
  // The preview's rectangle in the page's coordinates.
  QRect previewRect() const;
  COverplayOSDWidget* titleLabel() const { return m_title; }
  COverplayOSDWidget* timeLabel() const { return m_time; }
  CRegionalCoverageWidget* regionMask(int k) const { return k >= 0 && k < kMasks ? m_masks[size_t(k)] : nullptr; }
  // The title label as the device shall draw it: W = 2 × its width by its
  // height, one bit a pixel, row after row, the first pixel the first byte's
  // most significant bit; a bit is set for an opaque black pixel.
  QByteArray titleBitmap(int* width, int* height) const;
  // The size the page gives the channel-name dialog for that many titles.
  static QSize channelNameDialogSize(int titles);

signals:
  // Asks the hub for a still picture of the bound channel.
  void capture();
  void saveBuf(int type, char* buffer, int size);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  // A still picture taken for the configuration pages.
  void onUpdateCapturePic(QString file);
  // The hub bound another pair.
  void onDeviceChanged(long device, int channel);
  void onCancel();
  void onSliderValueChanged(int value);
  void onChannelStateChanegd(int state);
  void onTimeStateChanged(int state);
  void onReginMaskStateChanged(int state);
  void onAddReginMask();
  void onChannelNameChanged(QString text);
  void onChannelNameSetting();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void describeRecord();
  // The hooks of the record form.
  void fill(CRecordBytes& record);
  void store(CRecordBytes& record);

  // The record's offset of the channel's block; -1 when the record has none.
  int blockOffset() const;
  COverplayOSDWidget* ensureLabel(int kind);
  void showOsd(int kind);
  void showRegionMasks();
  void applyTitle(const QString& title);
  QByteArray osdPosition(int kind) const;
  void saveRegionMasks();
  void makeTitleBitmap();
  QString timeText(const CRecordBytes& record) const;

  // The form.
  QWidget* m_formWidget = nullptr;
  QLabel* m_video = nullptr;
  QLabel* m_nameLabel = nullptr;
  QLineEdit* m_channelName = nullptr;
  QLabel* m_settingLabel = nullptr;
  QToolButton* m_setting = nullptr;
  QCheckBox* m_enableChannel = nullptr;
  QCheckBox* m_enableTime = nullptr;
  QSlider* m_transparency = nullptr;
  QLabel* m_transparencyValue = nullptr;
  QCheckBox* m_recordStatus = nullptr;
  QCheckBox* m_alarmStatus = nullptr;
  QCheckBox* m_antiShake = nullptr;
  QCheckBox* m_maskOverlay = nullptr;
  QToolButton* m_addMask = nullptr;
  QLabel* m_notice = nullptr;

  // The preview's items.
  COverplayOSDWidget* m_title = nullptr;
  COverplayOSDWidget* m_time = nullptr;
  std::array<CRegionalCoverageWidget*, kMasks> m_masks{};

  // The rows whose bytes the page computes itself.
  CRecordRow* m_titleRow = nullptr;
  CRecordRow* m_titlePosition = nullptr;
  CRecordRow* m_timePosition = nullptr;
  std::array<CRecordRow*, kMasks> m_maskEdges{};
  std::array<CRecordRow*, kMasks> m_maskShown{};
  CRecordRow* m_bitmap = nullptr;

  // Where the last fill put the items, so that a save tells a moved item
  // from one left alone.
  QPoint m_titleFilledAt;
  QPoint m_timeFilledAt;
  std::array<QRect, kMasks> m_maskFilledAt{};

  QString m_lastTitle;      // the last accepted title
  int m_channel = 0;
  bool m_filled = false;    // the first fill happened
  bool m_filling = false;   // a fill is setting the controls
};
