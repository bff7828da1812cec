// The configuration hub, the main window's Device Config page: the device
// tree on the left, on the right a stack of the function panel and every
// configuration page. It holds the one device and channel all pages work on,
// turns the pages' load and save requests into the core's configuration
// calls, and the core's answers back into deliveries to the pages, checked
// against the table of CConfigRecordTypes and the pages' stamps.
#pragma once

#include "widgets/DropWidget.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>

#include <vector>

class CAlarmInputConfig;
class CAlarmOutputConfig;
class CCameraParamConfig;
class CChannelManagerConfig;
class CConfigPageBase;
class CDeviceConfigPanel;
class CDeviceTreeView;
class CDeviceTreeWidget;
class CDiskConfig;
class CEncodeConfig;
class CExceptionHandling;
class CNetworkConfig;
class COutputModeConfig;
class CPTZConfig;
class CRecordConfig;
class CRestartQuestion;
class CSnapConfig;
class CSystemConfig;
class CSystemVersion;
class CToolManagerConfig;
class CVideoDetectConfig;
class QStackedLayout;
class cuartconfig;

class CDeviceConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CDeviceConfigWidget(QWidget* parent = nullptr);
  ~CDeviceConfigWidget() override;

  // Makes the device the tree's current item, as a click on it would (and
  // so binds it). False when the tree does not hold the device.
  bool selectDevice(long device);

  long boundDevice() const { return m_device; }
  int boundChannel() const { return m_channel; }
  // The page of a function id (ConfigFunctionId), or null.
  QWidget* functionPage(int functionId) const;
  QWidget* currentPage() const;
  CDeviceConfigPanel* panel() const { return m_panel; }
  QStackedLayout* pageStack() const { return m_stack; }
  CDeviceTreeWidget* deviceTreeWidget() const { return m_tree; }
  CDeviceTreeView* deviceTree() const;
  CRestartQuestion* restartQuestion() const { return m_restart; }
  // Reads sent to the core whose answers have not arrived yet.
  int loadsInFlight() const { return int(m_loads.size()); }
  // The flag an alarm-input read (type 46) goes with for the bound pair: 0
  // the device's own inputs, 1 those of a network channel's camera, -1 none.
  int alarmInputFlag() const;

signals:
  void updateConfig(int type, long device, int channel, char* data);
  void updateEncodeBitRateValue(int stream, char* table, int result);
  void updateQualifiedRate(int stream, char* table);
  void notifySaveConfigResult(int type, int result);
  void notifyUpdateConfigResult(int type, int result);
  void getSeviceWifiDevices(char* data);
  void updateCapturePic(QString file);
  void updateNetPMSClearPhoneInfoNum(int result);
  void updateUserManagerResult(long device, int channel, int type, int result);
  void updateUserManagerInfo(long device, int channel, int type, char* data, int result);
  void updateNetEmailTestResult(long device, int channel, int result);
  void deviceChanged(long device, int channel);
  void updateDigRemoteChannelConfig(long device, int channel, int type, char* data, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, char* data, int result, int length);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);
  void updateDeviceExportConfig(long device, int channel, int type, char* data, int result);
  void updateDeviceImportConfigResult(long device, int channel, int type, int result);
  void updateSaveOpertionStorageInfoResult(long device, int channel, int type, int result);
  void bindDeviceChannel(long device, int channel);

public slots:
  void onFunctionSelected(int functionId);
  void onReturnMainPanel();
  void onGetDeviceConfig(int type, char* buffer, int length);
  void onSaveDeviceConfig(int type, char* buffer, int length);
  void onDeviceConfigUpdate(long device, int channel, int type, const char* data, int length, int result);
  void onDeviceConfigSaved(long device, int channel, int type, int result);
  void onBindDeviceChannel(long device, int channel);
  void onDeviceConfigGetEncodeBitRateValue(long device, int channel, int stream, QByteArray table, int result);
  void onUpdateQualifiedRate(long device, int channel, int stream, QByteArray table);
  void onUpdateCurrentConfigPage();
  void ongetCodeStearmValue(char* record, int channel, int stream, int* table);
  void ongetCodeStearmValueByFrameChanged(char* record, int channel, char* format, int stream, int* reserved);
  void onSearchWifiDevices(char* buffer);
  void onClearPboneInfoNum(int type, char* buffer, int length);
  void onCatchPicture();
  void onCapturePictureByDeviceConfig(long device, int channel, int window, QString file);
  void onGetCurrentDeviceID(long& device);
  void onStartUpgrade(char* firmware, int length, int mode);
  void onUpdateDeviceDisconnectStatus(long device, int status);

protected:
  void showEvent(QShowEvent* event) override;

private:
  // A read the core has not answered yet: one at most per page, since the
  // core writes the page's buffer on its thread until it answers.
  struct SLoad {
    char* buffer = nullptr;             // as sent; the answer names it
    QPointer<CConfigPageBase> page;     // whose buffer it is; null for another buffer
    int type = -1;
    bool again = false;                 // a request for the buffer came meanwhile
    int againType = 0;
    int againLength = 0;
  };

  void buildLayout();
  void buildPages();
  void addFunctionButtons();
  void connectPages();
  void connectGateway();
  void addPage(int functionId, QWidget* page);

  // Sends a read and notes it in flight.
  void sendLoad(CConfigPageBase* page, int type, char* buffer, int length);
  // The read in flight into the buffer (any byte of a page's buffer names the page's).
  SLoad* loadOf(const char* buffer);
  // Takes the read the answer names off the list; false for none.
  bool takeLoad(const char* data, SLoad* taken);
  // The answer is the bound pair's; routes it by its type. True when it
  // reached the pages or a signal of its own.
  bool routeAnswer(CConfigPageBase* page, long device, int channel, int type, const char* data, int length,
                   int result);
  void deliver(CConfigPageBase* page, long device, int channel, int type, const char* data, int length);
  void failLoad(CConfigPageBase* page, int type, int result);
  // Whether a save from the buffer may go: something is bound and the page
  // whose buffer it is holds the bound pair's delivered record.
  bool maySave(const char* buffer) const;
  // A save result that reaches no page of its own (steps 1 to 6 of routing).
  bool routeSpecialSave(long device, int channel, int type, int result);
  void showAgain(QWidget* page);
  void updatePagesSaveState();

  CDeviceTreeWidget* m_tree;
  QStackedLayout* m_stack;
  CDeviceConfigPanel* m_panel;
  CNetworkConfig* m_network = nullptr;
  CEncodeConfig* m_encode = nullptr;
  COutputModeConfig* m_overlay = nullptr;
  CCameraParamConfig* m_cameraParam = nullptr;
  CPTZConfig* m_ptz = nullptr;
  CSystemVersion* m_version = nullptr;
  cuartconfig* m_uart = nullptr;
  CSystemConfig* m_system = nullptr;
  CExceptionHandling* m_exception = nullptr;
  CVideoDetectConfig* m_videoDetect = nullptr;
  CAlarmInputConfig* m_alarmInput = nullptr;
  CAlarmOutputConfig* m_alarmOutput = nullptr;
  CDiskConfig* m_disk = nullptr;
  CRecordConfig* m_record = nullptr;
  CSnapConfig* m_snap = nullptr;
  CToolManagerConfig* m_tool = nullptr;
  CChannelManagerConfig* m_channelManager = nullptr;
  QMap<int, QWidget*> m_functionPages;  // function id -> page in the stack
  CRestartQuestion* m_restart;

  long m_device = 0;   // 0 or below: nothing bound
  int m_channel = 0;   // -1: the whole device
  bool m_makersDevice = false;  // the bound device is the maker's: the only kind with these records
  std::vector<SLoad> m_loads;
  // The channel the last bit-rate query of the bound pair named: its
  // answers name it (0 for a camera bound as a whole). None after a binding.
  static constexpr int kNoRateQuery = -2;
  int m_rateQueryChannel = kNoRateQuery;
  bool m_closing = false;  // the pages are going: no request goes out
};
