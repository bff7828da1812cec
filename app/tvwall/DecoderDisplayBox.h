// The output box of one decoder: a frameless window with a cell per output
// channel, each telling what its channel shows. Dropping a camera (a
// single-camera device or a recorder's channel) from a device tree on a
// network channel's cell makes that camera the channel's only source in the
// decoder's digital-channel record. The record is read and written through
// the core's synchronous calls, which wait for the device for seconds: they
// run on a thread of the box's own, one at a time, while the box shows that
// it waits.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CDialogTitle;
class CDigitalChannelRecord;
class CLoadingWidget;
class CVideoWnd;
class QDropEvent;
class QStackedWidget;
class QThread;
struct Tarsk_DeviceInfo;

class CDecoderDisplayBox : public QFrame {
  Q_OBJECT

public:
  explicit CDecoderDisplayBox(QWidget* parent);
  ~CDecoderDisplayBox() override;

  // Fills the box for the decoder; false (and a toast) when the decoder is
  // not in the device list. The record is read afterwards: a failed read
  // toasts and hides the box.
  bool showDecoder(long device);
  // Drops a camera's channel on the cell of that handle (see setCellSource).
  void handleCellDrop(void* cell, QDropEvent* event);
  // Makes the camera's channel the only source of the cell's channel.
  void setCellSource(void* cell, long camera, int channel);

  long decoderId() const { return m_decoderId; }
  int splitCount() const { return m_splitCount; }
  // A read or write of the record runs.
  bool isBusy() const { return m_job != nullptr; }
  CVideoWnd* videoWnd() const { return m_videoWnd; }
  CDialogTitle* title() const { return m_title; }
  // The text a cell shows; empty for a cell of no channel.
  QString cellText(int cell) const;

  // Cells shown for a decoder of that many channels.
  static int cellCountFor(int channels);
  // What the cell of that index says of its channel in the record, for a
  // decoder of analog and digital channels.
  static QString channelText(const CDigitalChannelRecord& record, int cell, int analog, int digital);

signals:
  // A read or write of the record has ended and its answer is shown.
  void recordCallFinished();

public slots:
  void changePageNo(int count);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Call;

  void startCall(std::shared_ptr<Call> call);
  void onCallFinished();
  void showRecord();
  void finishDrop(const Call& call);
  void setCellText(int cell, const QString& text);
  void setWaiting(bool waiting);
  void waitForCall();
  static int digitalChannels(const Tarsk_DeviceInfo& decoder);

  CDialogTitle* m_title;
  QStackedWidget* m_pages;            // the grid, or the waiting page while a call runs
  CVideoWnd* m_videoWnd;
  CLoadingWidget* m_waiting;
  int m_splitCount = 1;
  long m_decoderId = -1;
  std::vector<char> m_channelConfig;  // the decoder's record as last read; the call's while one runs
  std::shared_ptr<Call> m_call;       // the call running
  QPointer<QThread> m_job;            // its thread
  QStringList m_cellTexts;            // what each cell says, by index
  bool m_readPending = false;         // a decoder was shown while a call ran: read it next
};
