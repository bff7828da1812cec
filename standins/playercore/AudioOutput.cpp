/*
 * Plays samples through a sink that lives on a thread of its own. Start creates thread and worker
 * and waits until the sink is open; Write queues a copy of the samples to that thread and returns
 * at once; Stop closes the sink there before it ends the thread. Without an output device no
 * worker exists, and Write only counts.
 */
#include "AudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

// Its methods run on the output thread, where the sink is also created and deleted.
class CAudioSinkWorker : public QObject {
public:
    void Open() {
        QAudioFormat format;
        format.setSampleRate(8000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
        device_ = sink_->start();
    }
    void Close() {
        if (sink_) sink_->stop();
        delete sink_;
        sink_ = nullptr;
        device_ = nullptr;
    }
    void Write(const QByteArray& bytes, float volume) {
        // The sink may have failed to start; the samples are then dropped, though the port has
        // already counted them.
        if (!device_) return;
        sink_->setVolume(volume);
        device_->write(bytes);
    }

private:
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr;
};

CAudioOutput::CAudioOutput() = default;

CAudioOutput::~CAudioOutput() { Stop(); }

bool CAudioOutput::DeviceExists() {
    // The device list is asked for only once a Qt application exists.
    return QCoreApplication::instance() && !QMediaDevices::audioOutputs().isEmpty();
}

bool CAudioOutput::Start() {
    if (started_) return true;
    if (DeviceExists()) {
        thread_ = new QThread;
        worker_ = new CAudioSinkWorker;
        worker_->moveToThread(thread_);
        thread_->start();
        QMetaObject::invokeMethod(worker_, [w = worker_] { w->Open(); }, Qt::BlockingQueuedConnection);
    }
    started_ = true;
    return true;
}

void CAudioOutput::Stop() {
    if (!started_) return;
    started_ = false;
    if (thread_) {
        // Writes queued earlier to the worker run before this Close, as events for one object keep
        // their order.
        QMetaObject::invokeMethod(worker_, [w = worker_] { w->Close(); }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        delete worker_;
        delete thread_;
        worker_ = nullptr;
        thread_ = nullptr;
    }
}

void CAudioOutput::Write(const int16_t* samples, size_t count) {
    if (!started_ || !samples || count == 0) return;
    samples_ += count;
    if (!worker_) return;
    // Copies the samples, so the caller may reuse its buffer as soon as Write returns.
    QByteArray bytes(reinterpret_cast<const char*>(samples), int(count * sizeof(int16_t)));
    const float volume = float(volume_) / 65535.0f;
    QMetaObject::invokeMethod(worker_, [w = worker_, bytes, volume] { w->Write(bytes, volume); },
                              Qt::QueuedConnection);
}

void CAudioOutput::SetVolume(int volume) { volume_ = std::clamp(volume, 0, 65535); }
