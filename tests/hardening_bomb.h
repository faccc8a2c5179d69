// A small zlib stream that inflates to a great many zero bytes, for testing
// that readers bound what they inflate.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace hardening {

// A valid zlib stream of Size zero bytes (a multiple of one MiB), about a
// thousandth of that in length. After a full flush deflate starts afresh, so
// the blocks of one flushed megabyte stand for every further megabyte.
inline std::string zeroBomb(uint64_t size) {
    constexpr uint64_t MiB = 1024 * 1024;
    if (size < 2 * MiB || size % MiB)
        throw std::invalid_argument("the bomb is made of whole megabytes");
    const std::string zeros(MiB, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    auto run = [&](const std::string& in, int flush) {
        std::string out(deflateBound(&z, in.size()) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
    const std::string first = run(zeros, Z_FULL_FLUSH);
    const std::string block = run(zeros, Z_FULL_FLUSH);
    std::string end = run(std::string(), Z_FINISH);
    deflateEnd(&z);
    // The trailer's Adler-32 of Size zeros: A stays 1, B grows by 1 a byte.
    const uint32_t adler = static_cast<uint32_t>(size % 65521) << 16 | 1;
    for (int k = 0; k < 4; ++k)
        end[end.size() - 4 + k] = static_cast<char>(adler >> (24 - 8 * k));
    std::string bomb = first;
    bomb.reserve(first.size() + block.size() * (size / MiB - 1) + end.size());
    for (uint64_t m = 1; m < size / MiB; ++m)
        bomb += block;
    return bomb + end;
}

}  // namespace hardening
