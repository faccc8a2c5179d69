// TImageSourceLink: the image source a control draws from. While linked the
// control is one of the source's clients; when the source is destroyed the
// link empties itself and tells the control, so no control ever holds a
// source that is gone.
#pragma once

#include "skin/image_source.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

namespace skin {

class TImageSourceLink {
public:
    // Client is told of image changes; OnLost runs (in Context's thread)
    // after the linked source was destroyed.
    TImageSourceLink(IImageSourceClient* Client, QObject* Context, std::function<void()> OnLost);
    ~TImageSourceLink();
    TImageSourceLink(const TImageSourceLink&) = delete;
    TImageSourceLink& operator=(const TImageSourceLink&) = delete;

    // Links Value instead of the current source; false when it is linked already.
    bool Set(TImageSource* Value);

    TImageSource* get() const { return m_source; }
    operator TImageSource*() const { return m_source; }
    TImageSource* operator->() const { return m_source; }

private:
    void unlink();

    IImageSourceClient* m_client;
    QObject* m_context;
    std::function<void()> m_onLost;
    QPointer<TImageSource> m_source;
    QMetaObject::Connection m_destroyed;
};

}  // namespace skin
