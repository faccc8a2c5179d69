// A catalog on a Firebird server whose connection is gone: the server was
// restarted or stopped, or the network failed. The data module drops such an
// attachment and attaches again at the next statement, that is, at the
// user's next action.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace catalog {

// The message shown for a lost connection (UTF-8, translated at the UI
// edge); "%s" is the database client's own description of the failure.
inline constexpr const char* ConnectionLostMessage =
    "Нет связи с сервером каталога:\n%s\n\n"
    "Программа подключится к нему снова при следующем вашем действии.";

// Raised by the data module when a statement finds the connection gone, or
// cannot attach again after that. Nothing of the failed operation took
// effect.
class EConnectionLost : public std::runtime_error {
public:
    explicit EConnectionLost(const std::string& clientMessage);
    // The client library's text for the failure.
    const std::string& ClientMessage() const { return m_clientMessage; }

private:
    std::string m_clientMessage;
};

// Whether Error means that the catalog's connection is gone: an
// EConnectionLost, or an fb::Error of the client saying so (raised, say,
// while a caller walked an open result).
bool IsConnectionLoss(const std::exception& Error);

// The client's description of such a failure: ClientMessage() of an
// EConnectionLost, what() of anything else.
std::string ConnectionLossDetail(const std::exception& Error);

}  // namespace catalog
