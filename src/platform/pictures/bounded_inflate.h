// Inflating zlib data (RFC 1950) with a bound on what it may produce. A few
// kilobytes of deflate data can stand for gigabytes; every reader of
// compressed catalog data (picture blobs, thumbnails, image-collection
// streams) inflates through here with a limit, so that such data fails like
// any damaged picture instead of exhausting memory.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <zlib.h>

namespace pictures {

// Data that does not decode, input that ends before the zlib stream does, or
// output beyond the limit.
class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoundedInflater {
public:
    // Fills Buffer with up to Capacity compressed bytes and returns the count;
    // 0 (or less) at the end of the input.
    using Source = std::function<std::int64_t(void* buffer, std::int64_t capacity)>;

    // Limit: the most output bytes the stream may hold.
    BoundedInflater(Source source, std::int64_t limit);
    ~BoundedInflater();
    BoundedInflater(const BoundedInflater&) = delete;
    BoundedInflater& operator=(const BoundedInflater&) = delete;

    // Up to Count output bytes; 0 once the zlib stream has ended. Throws
    // InflateError as soon as the stream would produce more than the limit.
    std::int64_t Read(void* buffer, std::int64_t count);

    bool Finished() const { return finished_; }
    std::int64_t Produced() const { return produced_; }
    std::int64_t Limit() const { return limit_; }

private:
    bool fillInput();
    // Inflates into Out (Size > 0); returns the bytes produced.
    std::int64_t inflateInto(unsigned char* out, std::int64_t size);

    Source source_;
    std::int64_t limit_;
    z_stream z_{};
    std::string input_;
    std::int64_t produced_ = 0;
    bool finished_ = false;
};

// The whole zlib stream in Data, inflated; throws InflateError when it does
// not decode or holds more than Limit bytes.
std::string InflateToEnd(std::string_view data, std::int64_t limit);

// Exactly Size bytes of the zlib stream in Data (which may hold more); throws
// InflateError when Size exceeds Limit or the stream ends before Size bytes.
std::string InflateExactly(std::string_view data, std::int64_t size, std::int64_t limit);

}  // namespace pictures
