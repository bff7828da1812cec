#pragma once
// Hands pictures from decode threads to the GUI thread and paints each in
// the widget registered for its window handle. One picture waits per port;
// a newer one replaces it. The size of each watched widget is kept for the
// decode threads, which convert to it. Without a QApplication there is no bridge.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

class CRenderBridge : public QObject {
    Q_OBJECT
public:
    // The bridge of the running QApplication, null without one.
    static CRenderBridge* Instance();

    // From any thread: the newest picture of a port for a window.
    void Submit(const void* port, WId window, const QImage& picture);
    // From any thread: drops what waits for the port and clears its window.
    void Forget(const void* port);
    // From any thread: the port now draws into window. What waits goes there;
    // any other window the port painted goes back to its own look.
    void Move(const void* port, WId window);
    // From any thread: starts following the size of the window's widget, so
    // that even the first picture can be converted to it.
    void Watch(WId window);
    // From any thread: the size in device pixels of the window's widget as
    // last seen on the GUI thread; empty when it is not known.
    QSize WindowSize(WId window) const;
    // GUI thread: the picture painted last in a window (tests).
    QImage PaintedPicture(WId window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CRenderBridge() = default;
    void Deliver(const void* port);
    void DropShown(const void* port, WId keep);
    QWidget* Follow(WId window);
    void NoteSize(WId window, const QWidget* widget);
    struct SPending {
        WId window = 0;
        QImage picture;
        bool queued = false;   // a delivery is posted to the GUI thread
    };
    struct SShown {
        QPointer<QWidget> widget;
        QImage picture;
        const void* port = nullptr;
    };
    mutable QMutex mutex_;                  // guards pending_ and sizes_
    QHash<const void*, SPending> pending_;  // by port
    QHash<WId, QSize> sizes_;               // widget sizes by window
    QHash<WId, SShown> shown_;              // by window, GUI thread only
};
