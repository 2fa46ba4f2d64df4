/*
 * Computes SHA-256 digests from bytes that arrive in pieces. Update gathers input in a 64-byte
 * buffer and hands each full block to Compress, which mixes it into the eight state words.
 * FinishHex pads the stream by feeding more bytes through Update, then prints the state. The
 * padding stays in the state, so an object serves for one digest; HexOf wraps the whole sequence
 * for a single string.
 */
#include "Vireo/Sha256.h"

#include <algorithm>  // Required for: std::min
#include <cstring>    // Required for: std::memcpy

namespace Vireo {

namespace {

constexpr std::array<std::uint32_t, 64> ROUND_CONSTANTS = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> INITIAL_STATE = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// The header's buffer has the same size written out as 64; the two must change together.
constexpr std::size_t BLOCK_SIZE = 64;
// The message's length in bits closes the last block.
constexpr std::size_t LENGTH_SIZE = 8;

// Bits must lie between 1 and 31: at 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
std::uint32_t RotateRight(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

}  // namespace

Sha256::Sha256() : state(INITIAL_STATE) {}

void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> schedule;
    for (int i = 0; i < 16; ++i) {
        // Bytes are joined most significant first whatever the machine's byte order: 0x61 0x62
        // 0x63 0x80 becomes 0x61626380.
        schedule[i] = (std::uint32_t{block[i * 4]} << 24) |
                      (std::uint32_t{block[i * 4 + 1]} << 16) |
                      (std::uint32_t{block[i * 4 + 2]} << 8) | std::uint32_t{block[i * 4 + 3]};
    }
    // Each later word depends on earlier ones, so the order is fixed: word 16 uses words 0, 1, 9
    // and 14.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = RotateRight(schedule[i - 15], 7) ^
                                 RotateRight(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
        const std::uint32_t s1 = RotateRight(schedule[i - 2], 17) ^
                                 RotateRight(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
        schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t sum1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t first = h + sum1 + choice + ROUND_CONSTANTS[i] + schedule[i];
        const std::uint32_t sum0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t second = sum0 + majority;
        // Assigned from h back to a so that each variable is read before it is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    // Added rather than assigned, so that each block's result depends on all blocks before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

void Sha256::Update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Counts the padding too, which is why FinishHex reads the total first.
    totalBytes += size;
    while (size > 0) {
        // Between calls buffered stays below 64, so at least one byte is taken each round. 100
        // bytes into an empty buffer compress one block and leave 36 waiting.
        const std::size_t taken = std::min(size, BLOCK_SIZE - buffered);
        std::memcpy(buffer.data() + buffered, bytes, taken);
        buffered += taken;
        bytes += taken;
        size -= taken;
        if (buffered == BLOCK_SIZE) {
            Compress(buffer.data());
            buffered = 0;
        }
    }
}

std::string Sha256::FinishHex() {
    const std::uint64_t bits = totalBytes * 8;
    // A single 1 bit, zeros up to the length field, then the length, big-endian.
    const std::uint8_t one = 0x80;
    Update(&one, 1);
    const std::uint8_t zero = 0;
    // After 3 message bytes this adds 52 zeros. After 60, the block fills and is compressed, and
    // the zeros run on to byte 56 of the next.
    while (buffered != BLOCK_SIZE - LENGTH_SIZE) {
        Update(&zero, 1);
    }
    std::uint8_t length[LENGTH_SIZE];
    for (std::size_t i = 0; i < LENGTH_SIZE; ++i) {
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    // Fills the buffer to exactly 64 bytes, so Update compresses the last block before the state
    // is read.
    Update(length, LENGTH_SIZE);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (const std::uint32_t word : state) {
        // Highest four bits first, eight digits a word, leading zeros kept.
        for (int shift = 28; shift >= 0; shift -= 4) {
            hex += DIGITS[(word >> shift) & 0xf];
        }
    }
    return hex;
}

std::string Sha256::HexOf(const std::string& bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.FinishHex();
}

}  // namespace Vireo
