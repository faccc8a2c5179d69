/*
 * Byte streams over memory, over a read-only blob and over inflated data, with TStream helpers
 * built only on each stream's own Read, Write and Seek. ReadBuffer loops over short reads, and
 * CopyFrom and CopyToEnd move data in 64 KiB chunks. The blob and decompression streams only move
 * forward: the blob stream skips by reading, and the decompression stream can only report its
 * position. Failures come out as EStreamError or EZDecompressionError.
 */
#include "stream.h"

#include "platform/fb/fb.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace catalog {

int64_t TStream::Size() {
    // The current position is read, the end is sought for the size, and the position is then
    // restored, so this needs a stream that can seek back.
    const int64_t position = Seek(0, SeekOrigin::Current);
    const int64_t size = Seek(0, SeekOrigin::End);
    Seek(position, SeekOrigin::Beginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    // Streams may deliver less than asked before their end (blobs, inflate).
    while (done < count) {
        const int64_t n = Read(out + done, count - done);
        if (n <= 0)
            throw EStreamError("Stream read error");
        done += n;
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (Write(buffer, count) != count)
        throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A count of 0 means the whole source from its start. For example, a 100,000-byte source is
    // copied as 65,536 and then 34,464 bytes.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr int64_t chunk = 64 * 1024;
    // The buffer is no larger than needed: for a count of 10 it holds 10 bytes.
    std::vector<char> buffer(static_cast<size_t>(std::min(count, chunk)));
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min(left, chunk);
        // ReadBuffer throws when the source ends before n bytes, so a count past the source's end
        // fails instead of copying less.
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

int64_t TStream::CopyToEnd(TStream& source) {
    std::vector<char> buffer(64 * 1024);
    int64_t total = 0;
    for (;;) {
        // Reads until Read gives 0 or less, with no size known in advance, so no Seek is needed on
        // the source.
        const int64_t n = source.Read(buffer.data(), static_cast<int64_t>(buffer.size()));
        if (n <= 0)
            return total;
        WriteBuffer(buffer.data(), n);
        total += n;
    }
}

// --- TMemoryStream ---------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    const auto size = static_cast<int64_t>(data_.size());
    // Reading at or past the end gives 0, which ReadBuffer turns into an error and CopyToEnd
    // treats as the end.
    if (count <= 0 || position_ >= size)
        return 0;
    const int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    const int64_t end = position_ + count;
    // Writing past the end grows data_ and zero-fills any gap left by an earlier Seek beyond the
    // end.
    if (end > static_cast<int64_t>(data_.size()))
        data_.resize(static_cast<size_t>(end), '\0');
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Beginning: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = static_cast<int64_t>(data_.size()); break;
    }
    // A seek before the start stops at 0. A seek past the end is allowed and only becomes a gap on
    // the next Write.
    position_ = std::max<int64_t>(0, base + offset);
    return position_;
}

void TMemoryStream::SetSize(int64_t size) {
    data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)), '\0');
    // Shrinking pulls the position back to the new end.
    position_ = std::min(position_, static_cast<int64_t>(data_.size()));
}

std::string TMemoryStream::TakeBytes() {
    // Hands over the content and leaves the stream empty at position 0.
    position_ = 0;
    return std::exchange(data_, std::string());
}

// --- TBlobReadStream -------------------------------------------------------

int64_t TBlobReadStream::Read(void* buffer, int64_t count) {
    // The client hands blobs out in segments of at most 65,535 bytes.
    constexpr int64_t segment = 65535;
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // Each request is capped at one segment. A result of 0 or less ends the loop, so a short
        // total means the blob has ended.
        const int64_t n = reader_.read(out + done, std::min(count - done, segment));
        if (n <= 0)
            break;
        done += n;
    }
    position_ += done;
    return done;
}

int64_t TBlobReadStream::Write(const void*, int64_t) {
    throw EStreamError("Blob stream is read only");
}

int64_t TBlobReadStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t target = position_;
    switch (origin) {
    case SeekOrigin::Beginning: target = offset; break;
    case SeekOrigin::Current: target = position_ + offset; break;
    case SeekOrigin::End: target = reader_.size() + offset; break;
    }
    if (target == position_)
        return position_;
    if (target < position_)
        throw EStreamError("Blob stream cannot move backwards");
    // Skips forward by reading and discarding. For example, going from 0 to 10,000 reads 4096,
    // 4096 and then 1808 bytes; at the blob's end it stops short of target.
    char skip[4096];
    while (position_ < target) {
        const int64_t n = std::min<int64_t>(target - position_, sizeof skip);
        if (Read(skip, n) < n)
            break;
    }
    return position_;
}

int64_t TBlobReadStream::Size() { return reader_.size(); }

// --- TZDecompressionStream -------------------------------------------------

TZDecompressionStream::TZDecompressionStream(TStream& source, int64_t limit)
    : inflater_([&source](void* buffer, int64_t capacity) { return source.Read(buffer, capacity); }, limit) {}

int64_t TZDecompressionStream::Read(void* buffer, int64_t count) {
    try {
        // Inflate errors are rethrown as EZDecompressionError with the same message.
        return inflater_.Read(buffer, count);
    } catch (const pictures::InflateError& e) {
        throw EZDecompressionError(e.what());
    }
}

int64_t TZDecompressionStream::Write(const void*, int64_t) {
    throw EZDecompressionError("Decompression stream is read only");
}

int64_t TZDecompressionStream::Seek(int64_t offset, SeekOrigin origin) {
    // The count of bytes inflated so far is the only position that can be queried; every other
    // seek throws.
    if (offset == 0 && origin == SeekOrigin::Current)
        return inflater_.Produced();
    throw EZDecompressionError("Invalid stream operation");
}

}  // namespace catalog
