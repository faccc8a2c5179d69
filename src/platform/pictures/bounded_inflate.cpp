/*
 * Inflates zlib data through a BoundedInflater, which pulls compressed bytes from a Source
 * callback into a 64 KiB input buffer and refuses any output past its limit. Read caps each
 * request at what remains of the limit. Once the limit is reached before the stream has ended,
 * Read probes for one more byte and throws if one appears. InflateToEnd and InflateExactly wrap an
 * in-memory Source around this.
 */
#include "platform/pictures/bounded_inflate.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace pictures {

namespace {

constexpr std::size_t InputChunk = 64 * 1024;

BoundedInflater::Source fromMemory(std::string_view data) {
    // The lambda keeps its offset between calls and returns 0 once Data is used up, which
    // fillInput takes as the end of input.
    return [data, offset = std::size_t{0}](void* buffer, std::int64_t capacity) mutable -> std::int64_t {
        const std::size_t n = std::min(static_cast<std::size_t>(capacity), data.size() - offset);
        std::memcpy(buffer, data.data() + offset, n);
        offset += n;
        return static_cast<std::int64_t>(n);
    };
}

}  // namespace

BoundedInflater::BoundedInflater(Source source, std::int64_t limit)
    : source_(std::move(source)), limit_(std::max<std::int64_t>(0, limit)), input_(InputChunk, '\0') {
    if (inflateInit(&z_) != Z_OK)
        throw InflateError("zlib: cannot start decompression");
}

BoundedInflater::~BoundedInflater() { inflateEnd(&z_); }

bool BoundedInflater::fillInput() {
    const std::int64_t n = source_(input_.data(), static_cast<std::int64_t>(input_.size()));
    if (n <= 0)
        return false;
    z_.next_in = reinterpret_cast<Bytef*>(input_.data());
    // A count larger than the buffer is clamped to the buffer's size.
    z_.avail_in = static_cast<uInt>(std::min<std::int64_t>(n, static_cast<std::int64_t>(input_.size())));
    return true;
}

std::int64_t BoundedInflater::inflateInto(unsigned char* out, std::int64_t size) {
    std::int64_t done = 0;
    while (done < size && !finished_) {
        if (z_.avail_in == 0 && !fillInput())
            throw InflateError("zlib: compressed data ends early");
        // avail_out is a uInt, so one inflate call gets at most that many bytes of the request.
        const std::int64_t want = std::min<std::int64_t>(size - done, std::numeric_limits<uInt>::max());
        z_.next_out = out + done;
        z_.avail_out = static_cast<uInt>(want);
        const int rc = inflate(&z_, Z_NO_FLUSH);
        // The bytes zlib actually wrote are what was offered minus what it left unused.
        done += want - z_.avail_out;
        if (rc == Z_STREAM_END)
            finished_ = true;
        else if (rc == Z_BUF_ERROR && z_.avail_in == 0)
            continue;  // more input needed
        else if (rc != Z_OK)
            throw InflateError(std::string("zlib: ") + (z_.msg ? z_.msg : "data error"));
    }
    return done;
}

std::int64_t BoundedInflater::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || finished_)
        return 0;
    const std::int64_t allowed = limit_ - produced_;
    std::int64_t done = 0;
    if (allowed > 0) {
        done = inflateInto(static_cast<unsigned char*>(buffer), std::min(count, allowed));
        produced_ += done;
    }
    // Example: limit 100, produced 100, count 10 gives allowed 0 and done 0, so one byte is
    // probed; a stream that ends there sets finished_ and returns 0 instead of throwing.
    if (done < count && produced_ == limit_ && !finished_) {
        // At the limit: the stream may end here, and must not go on.
        unsigned char probe = 0;
        if (inflateInto(&probe, 1) > 0)
            throw InflateError("zlib: the data inflates to more than " + std::to_string(limit_) + " bytes");
    }
    return done;
}

std::string InflateToEnd(std::string_view data, std::int64_t limit) {
    BoundedInflater inflater(fromMemory(data), limit);
    std::string out;
    char chunk[64 * 1024];
    // Read returns 0 only once the stream has ended, which stops the loop.
    for (std::int64_t n; (n = inflater.Read(chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    return out;
}

std::string InflateExactly(std::string_view data, std::int64_t size, std::int64_t limit) {
    if (size < 0 || size > limit)
        throw InflateError("zlib: " + std::to_string(size) + " bytes are more than allowed");
    // With Size as the limit, the last Read asks for exactly the remainder, so no probe runs and
    // data past Size is never inflated.
    BoundedInflater inflater(fromMemory(data), size);
    std::string out(static_cast<std::size_t>(size), '\0');
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t n = inflater.Read(out.data() + done, size - done);
        // A return of 0 means the zlib stream ended before Size bytes.
        if (n <= 0)
            throw InflateError("zlib: the data ends before " + std::to_string(size) + " bytes");
        done += n;
    }
    return out;
}

}  // namespace pictures
