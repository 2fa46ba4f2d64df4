#include <gtest/gtest.h>

#include <string>

#include "Vireo/Sha256.h"

namespace {

using Vireo::Sha256;

struct KnownDigest {
    const char* name;
    std::string bytes;
    const char* hex;
};

class Sha256KnownDigestTest : public ::testing::TestWithParam<KnownDigest> {};

TEST_P(Sha256KnownDigestTest, MatchesThePublishedDigest) {
    EXPECT_EQ(GetParam().hex, Sha256::HexOf(GetParam().bytes));
}

// 55 and 56 bytes sit on either side of the length field's room in the last block; 64 is a
// whole block with the padding in a block of its own.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha256KnownDigestTest,
    ::testing::Values(
        KnownDigest{"Empty", "",
                    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        KnownDigest{"Abc", "abc",
                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        KnownDigest{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        KnownDigest{"FiftyFiveBytes", std::string(55, 'a'),
                    "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        KnownDigest{"FiftySixBytes", std::string(56, 'a'),
                    "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        KnownDigest{"OneBlock", std::string(64, 'a'),
                    "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        KnownDigest{"MillionA", std::string(1000000, 'a'),
                    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Sha256Test, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += static_cast<char>(i * 7);
    }
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u, 999u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            hash.Update(bytes.substr(at, piece));
        }
        EXPECT_EQ(Sha256::HexOf(bytes), hash.FinishHex()) << "pieces of " << piece;
    }
}

}  // namespace
