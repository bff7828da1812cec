#include "RenderBridge.h"

#include <QApplication>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

#include <mutex>

CRenderBridge* CRenderBridge::Instance() {
    static std::mutex guard;
    static CRenderBridge* bridge = nullptr;
    std::lock_guard<std::mutex> lock(guard);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    // A bridge belongs to one application object; a test program that makes
    // a new one gets a new bridge (the old one stays, its thread is gone).
    if (!bridge || bridge->thread() != app->thread()) {
        bridge = new CRenderBridge;
        bridge->moveToThread(app->thread());
    }
    return bridge;
}

void CRenderBridge::Submit(const void* port, WId window, const QImage& picture) {
    QMutexLocker lock(&mutex_);
    SPending& pending = pending_[port];
    pending.window = window;
    pending.picture = picture;
    if (pending.queued) return;
    pending.queued = true;
    QMetaObject::invokeMethod(this, [this, port] { Deliver(port); }, Qt::QueuedConnection);
}

void CRenderBridge::Forget(const void* port) {
    {
        QMutexLocker lock(&mutex_);
        pending_.remove(port);
    }
    QMetaObject::invokeMethod(this, [this, port] { DropShown(port, 0); }, Qt::QueuedConnection);
}

void CRenderBridge::Move(const void* port, WId window) {
    {
        QMutexLocker lock(&mutex_);
        auto it = pending_.find(port);
        if (it != pending_.end()) it->window = window;
    }
    // Posted after any delivery already queued, so nothing lands in the old window later.
    QMetaObject::invokeMethod(this, [this, port, window] { DropShown(port, window); }, Qt::QueuedConnection);
}

void CRenderBridge::Watch(WId window) {
    if (!window) return;
    // On the GUI thread the widget's size is learnt at once, so that a picture
    // drawn right after a move (a paused port's kept one) comes at that size.
    if (QThread::currentThread() == thread()) {
        Follow(window);
        return;
    }
    QMetaObject::invokeMethod(this, [this, window] { Follow(window); }, Qt::QueuedConnection);
}

QSize CRenderBridge::WindowSize(WId window) const {
    QMutexLocker lock(&mutex_);
    return sizes_.value(window);
}

// Windows the port painted, but keep, go back to their own look.
void CRenderBridge::DropShown(const void* port, WId keep) {
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->port != port || it.key() == keep) {
            ++it;
            continue;
        }
        if (it->widget) {
            it->widget->removeEventFilter(this);
            it->widget->update();
        }
        it = shown_.erase(it);
    }
}

QWidget* CRenderBridge::Follow(WId window) {
    QWidget* widget = QWidget::find(window);
    if (!widget) {
        QMutexLocker lock(&mutex_);
        sizes_.remove(window);
        return nullptr;
    }
    widget->installEventFilter(this);
    NoteSize(window, widget);
    return widget;
}

void CRenderBridge::NoteSize(WId window, const QWidget* widget) {
    const QSize size = (QSizeF(widget->size()) * widget->devicePixelRatioF()).toSize();
    QMutexLocker lock(&mutex_);
    sizes_.insert(window, size);
}

void CRenderBridge::Deliver(const void* port) {
    SPending pending;
    {
        QMutexLocker lock(&mutex_);
        auto it = pending_.find(port);
        if (it == pending_.end()) return;
        pending = *it;
        it->queued = false;
        it->picture = QImage();
    }
    QWidget* widget = Follow(pending.window);
    if (!widget) return;
    SShown& shown = shown_[pending.window];
    if (shown.widget && shown.widget != widget) shown.widget->removeEventFilter(this);
    shown.widget = widget;
    shown.picture = pending.picture;
    shown.port = port;
    widget->update();
}

QImage CRenderBridge::PaintedPicture(WId window) const {
    auto it = shown_.find(window);
    return it == shown_.end() ? QImage() : it->picture;
}

bool CRenderBridge::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::Resize) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->internalWinId()) return false;
    if (type == QEvent::Resize) {
        NoteSize(widget->internalWinId(), widget);
        return false;
    }
    auto it = shown_.find(widget->internalWinId());
    if (it == shown_.end() || it->widget != widget || it->picture.isNull()) return false;
    // The player owns the window's content, as a native player owns its window.
    // The picture was converted to the widget's size; only a resize since then scales it.
    QPainter painter(widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(widget->rect(), it->picture);
    return true;
}
