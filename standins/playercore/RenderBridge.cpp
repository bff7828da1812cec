#include "RenderBridge.h"

#include <QApplication>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>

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
    QMetaObject::invokeMethod(
        this,
        [this, port] {
            for (auto it = shown_.begin(); it != shown_.end();) {
                if (it->port != port) {
                    ++it;
                    continue;
                }
                if (it->widget) {
                    it->widget->removeEventFilter(this);
                    it->widget->update();
                }
                it = shown_.erase(it);
            }
        },
        Qt::QueuedConnection);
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
    QWidget* widget = QWidget::find(pending.window);
    if (!widget) return;
    SShown& shown = shown_[pending.window];
    if (shown.widget != widget) {
        if (shown.widget) shown.widget->removeEventFilter(this);
        shown.widget = widget;
        widget->installEventFilter(this);
    }
    shown.picture = pending.picture;
    shown.port = port;
    widget->update();
}

QImage CRenderBridge::PaintedPicture(WId window) const {
    auto it = shown_.find(window);
    return it == shown_.end() ? QImage() : it->picture;
}

bool CRenderBridge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto it = shown_.find(widget->winId());
    if (it == shown_.end() || it->widget != widget || it->picture.isNull()) return false;
    // The player owns the window's content, as a native player owns its window.
    QPainter painter(widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(widget->rect(), it->picture);
    return true;
}
