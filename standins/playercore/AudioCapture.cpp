/*
 * Produces talk audio in blocks of exactly the requested length from one of two sources. Start
 * checks the format, then runs either RunTone on a plain thread or a worker object on a Qt thread
 * with its own event loop; both call the same callback from their thread. Stop ends whichever
 * source runs, and a new Start is refused until then.
 */
#include "AudioCapture.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <chrono>
#include <cmath>
#include <vector>

// Owns the audio source and its device. Open, Close and Read all run on the microphone thread,
// because Qt objects must be used and deleted on the thread they live on.
class CMicrophoneWorker : public QObject {
public:
    CMicrophoneWorker(AudioCaptureCallback callback, int bits, int rate, int block)
        : callback_(std::move(callback)), bits_(bits), rate_(rate), block_(block) {}
    bool Open() {
        QAudioFormat format;
        format.setSampleRate(rate_);
        format.setChannelCount(1);
        format.setSampleFormat(bits_ == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull() || !device.isFormatSupported(format)) return false;
        source_ = new QAudioSource(device, format, this);
        io_ = source_->start();
        if (!io_) return false;
        QObject::connect(io_, &QIODevice::readyRead, this, [this] { Read(); });
        return true;
    }
    void Close() {
        if (source_) source_->stop();
        delete source_;
        source_ = nullptr;
        io_ = nullptr;
    }

private:
    void Read() {
        // The device delivers any number of bytes, so the remainder waits here. With 640-byte
        // blocks, 1000 bytes give one callback and leave 360.
        pending_ += io_->readAll();
        while (pending_.size() >= block_) {
            callback_(reinterpret_cast<const uint8_t*>(pending_.constData()), block_);
            pending_.remove(0, block_);
        }
    }
    AudioCaptureCallback callback_;
    int bits_, rate_, block_;
    QAudioSource* source_ = nullptr;
    QIODevice* io_ = nullptr;
    QByteArray pending_;
};

CAudioCapture::~CAudioCapture() { Stop(); }

bool CAudioCapture::Start(AudioCaptureCallback callback, int bits, int sampleRate, int blockLength,
                          ECaptureSource source) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A block must hold whole samples: 641 bytes are refused at 16 bits but accepted at 8.
    if (running_ || !callback || (bits != 8 && bits != 16) || sampleRate <= 0 || blockLength <= 0 ||
        blockLength % (bits / 8))
        return false;
    callback_ = std::move(callback);
    bits_ = bits;
    sampleRate_ = sampleRate;
    blockLength_ = blockLength;
    stop_ = false;
    if (source == ECaptureSource::Microphone) {
        // Only the microphone needs a Qt application; the tone runs without one.
        if (!QCoreApplication::instance()) return false;
        micThread_ = new QThread;
        mic_ = new CMicrophoneWorker(callback_, bits, sampleRate, blockLength);
        mic_->moveToThread(micThread_);
        micThread_->start();
        bool opened = false;
        // The blocking call makes Open run on the worker's thread and keeps the local result valid
        // until it has been written.
        QMetaObject::invokeMethod(mic_, [this, &opened] { opened = mic_->Open(); },
                                  Qt::BlockingQueuedConnection);
        if (!opened) {
            // Close runs on the worker's thread while its event loop still lives. Only after quit
            // and wait is the worker deleted from here, since no thread uses it any more.
            QMetaObject::invokeMethod(mic_, [this] { mic_->Close(); }, Qt::BlockingQueuedConnection);
            micThread_->quit();
            micThread_->wait();
            delete mic_;
            delete micThread_;
            mic_ = nullptr;
            micThread_ = nullptr;
            return false;
        }
    } else {
        tone_ = std::thread([this] { RunTone(); });
    }
    running_ = true;
    return true;
}

bool CAudioCapture::Stop() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!running_) return false;
    // Set before the join, since RunTone tests it once per block; the join can take up to the rest
    // of a block's sleep.
    stop_ = true;
    if (tone_.joinable()) {
        // A callback that stops the capture from inside itself must not join itself.
        if (tone_.get_id() == std::this_thread::get_id()) tone_.detach();
        else tone_.join();
    }
    if (micThread_) {
        QMetaObject::invokeMethod(mic_, [this] { mic_->Close(); }, Qt::BlockingQueuedConnection);
        micThread_->quit();
        micThread_->wait();
        delete mic_;
        delete micThread_;
        mic_ = nullptr;
        micThread_ = nullptr;
    }
    running_ = false;
    return true;
}

// A 440 Hz tone at a quarter of full scale, paced like a real capture.
void CAudioCapture::RunTone() {
    const int bytesPerSample = bits_ / 8;
    const int samplesPerBlock = blockLength_ / bytesPerSample;
    // 640 bytes at 16 bits are 320 samples, which at 8000 Hz last 40000 microseconds.
    const auto blockTime = std::chrono::microseconds(int64_t(samplesPerBlock) * 1000000 / sampleRate_);
    std::vector<uint8_t> block(static_cast<size_t>(blockLength_));
    int64_t sampleIndex = 0;
    auto due = std::chrono::steady_clock::now();
    while (!stop_) {
        // The sample index runs on across blocks, so the sine has no jump in phase at a block
        // border.
        for (int i = 0; i < samplesPerBlock; ++i, ++sampleIndex) {
            const double v = std::sin(2.0 * M_PI * 440.0 * double(sampleIndex) / sampleRate_) * 0.25;
            if (bytesPerSample == 1) {
                // Eight-bit samples are unsigned around 128, here from 97 to 159; 16-bit ones are
                // signed, low byte first.
                block[size_t(i)] = uint8_t(128 + int(v * 127));
            } else {
                const int16_t s = int16_t(v * 32767);
                block[size_t(2 * i)] = uint8_t(s & 0xFF);
                block[size_t(2 * i + 1)] = uint8_t((s >> 8) & 0xFF);
            }
        }
        callback_(block.data(), blockLength_);
        // Advancing a fixed deadline, not sleeping a fixed time, keeps the callback's own duration
        // from adding up as drift.
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}
