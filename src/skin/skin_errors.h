// Errors of the skin engine. Each carries the message the user sees in the
// application's error box (UTF-8).
#pragma once

#include <stdexcept>
#include <string>

namespace skin {

// A stream ended early or a record runs past its end.
class EReadError : public std::runtime_error {
public:
    EReadError() : std::runtime_error("Stream read error") {}
    using std::runtime_error::runtime_error;
};

// Bad image-collection data or a rule of the collection was broken
// (wrong magic or version, duplicate image ID).
class EImageCollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture that cannot be read, or a stored extension no graphic class
// is registered for.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace skin
