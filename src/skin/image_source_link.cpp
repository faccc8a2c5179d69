/*
 * Keeps a control registered as a client of at most one image source at a time, and empties itself
 * and calls OnLost when that source is destroyed.
 */
#include "skin/image_source_link.h"

#include <utility>

namespace skin {

TImageSourceLink::TImageSourceLink(IImageSourceClient* Client, QObject* Context, std::function<void()> OnLost)
    : m_client(Client), m_context(Context), m_onLost(std::move(OnLost)) {}

TImageSourceLink::~TImageSourceLink() { unlink(); }

void TImageSourceLink::unlink() {
    // Disconnecting first keeps the destroyed handler from running for a source that is no longer
    // linked.
    QObject::disconnect(m_destroyed);
    if (m_source)
        m_source->RemoveClient(m_client);
    m_source = nullptr;
}

bool TImageSourceLink::Set(TImageSource* Value) {
    if (m_source == Value)
        return false;
    unlink();
    m_source = Value;
    if (Value) {
        Value->AddClient(m_client);
        // With m_context as the receiver, Qt drops this connection by itself if the context object
        // is destroyed first.
        m_destroyed = QObject::connect(Value, &QObject::destroyed, m_context, [this] {
            m_source = nullptr;
            if (m_onLost)
                m_onLost();
        });
    }
    return true;
}

}  // namespace skin
