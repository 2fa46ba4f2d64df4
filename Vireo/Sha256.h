#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Vireo {

// SHA-256 of a stream of bytes, fed in pieces of any size. Used to name exactly which version
// of a file something was made on: two files with the same digest are the same bytes.
class Sha256 {
public:
    Sha256();

    void Update(const void* data, std::size_t size);
    void Update(const std::string& bytes) { Update(bytes.data(), bytes.size()); }

    // The digest as 64 lowercase hexadecimal digits. Ends the stream: call it once.
    std::string FinishHex();

    // The digest of bytes, in hexadecimal.
    static std::string HexOf(const std::string& bytes);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state;
    std::array<std::uint8_t, 64> buffer{};
    std::size_t buffered = 0;
    std::uint64_t totalBytes = 0;
};

}  // namespace Vireo
