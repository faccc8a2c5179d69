/*
 * Recognises a lost connection, either as this module's EConnectionLost or as a client fb::Error
 * marked lost. The detail leaves out the prefix that EConnectionLost adds to what().
 */
#include "connection_loss.h"

#include "platform/fb/fb.h"

namespace catalog {

EConnectionLost::EConnectionLost(const std::string& clientMessage)
    : std::runtime_error("Connection to the catalog server lost: " + clientMessage), m_clientMessage(clientMessage) {}

bool IsConnectionLoss(const std::exception& Error) {
    if (dynamic_cast<const EConnectionLost*>(&Error))
        return true;
    const auto* client = dynamic_cast<const fb::Error*>(&Error);
    return client && client->connectionLost();
}

std::string ConnectionLossDetail(const std::exception& Error) {
    if (const auto* lost = dynamic_cast<const EConnectionLost*>(&Error))
        return lost->ClientMessage();
    return Error.what();
}

}  // namespace catalog
