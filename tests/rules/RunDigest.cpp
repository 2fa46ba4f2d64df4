/*
 * Turns a written route into key holds, plays them on a loaded map and reduces the final state to
 * a short text that can be compared. PlayAndDigest ties the steps together: load, replay, then
 * RunDigest, which feeds the state field by field into an Fnv1a hash. ParseHolds supplies the
 * holds and leans on KeysOf for each key word.
 */
#include "tests/rules/RunDigest.h"

#include <cstdint>
#include <cstring>  // Required for: std::memcpy()
#include <sstream>

#include "Tessaly/World/Tile.h"

namespace TestSupport {

namespace {

// Each byte is XORed in before the multiplication, which wraps at 64 bits. The result depends on
// the order of the bytes, so swapping two Add calls changes the digest.
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Takes the bytes in the machine's own order, so digests match only between machines of the
    // same byte order.
    void Add(std::int32_t value) { Add(&value, sizeof value); }
    // By its bits, so that a difference in the last place or in the sign of zero shows.
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(&bits, sizeof bits);
    }
    void Add(const Vireo::Rect& rect) {
        for (const int value : {rect.x, rect.y, rect.w, rect.h}) {
            Add(static_cast<std::int32_t>(value));
        }
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace

std::string RunDigest(const Tessaly::LevelRun& run) {
    Fnv1a hash;
    hash.Add(run.player);
    hash.Add(run.light);
    // The count goes in before the list, so that lists of different lengths stay distinct from the
    // fields that follow.
    hash.Add(static_cast<std::int32_t>(run.pickups.size()));
    for (const Vireo::Rect& pickup : run.pickups) {
        hash.Add(pickup);
    }
    hash.Add(run.ticks);
    hash.Add(static_cast<std::int32_t>(run.portalLatch));
    hash.Add(static_cast<std::int32_t>(run.finished));
    const Tessaly::World& world = run.world;
    hash.Add(world.width);
    hash.Add(world.height);
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const Tessaly::Tile tile = world.tiles.Get(column, row);
            hash.Add(tile.type);
            hash.Add(static_cast<std::int32_t>(tile.solid));
            hash.Add(tile.destinationX);
            hash.Add(tile.destinationY);
        }
    }
    std::ostringstream text;
    // Hex without padding, so a digest may have fewer than 16 digits.
    text << std::hex << hash.Value();
    return text.str();
}

namespace {

// Reads names joined by '+', one bit for each, and a repeated name changes nothing. On false, keys
// may already hold the names before the unknown one.
bool KeysOf(const std::string& word, unsigned& keys) {
    if (word == "nothing") {
        keys = 0;
        return true;
    }
    keys = 0;
    std::istringstream names(word);
    std::string name;
    while (std::getline(names, name, '+')) {
        bool known = false;
        for (unsigned bit : {Tessaly::PLAY_UP, Tessaly::PLAY_DOWN, Tessaly::PLAY_LEFT,
                             Tessaly::PLAY_RIGHT, Tessaly::PLAY_PORTAL}) {
            if (Tessaly::KeyNames(bit) == name) {
                keys |= bit;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A number sets the ticks of the hold before it, and a hold without one lasts a single tick:
// "Right 18 G Left 3" gives 18, 1 and 3 ticks. A leading number has no hold to apply to, so it is
// read as a key name and fails.
std::vector<Tessaly::KeyHold> ParseHolds(const std::string& text) {
    std::vector<Tessaly::KeyHold> holds;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (!holds.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
            holds.back().ticks = std::stoi(word);
            continue;
        }
        unsigned keys = 0;
        if (!KeysOf(word, keys)) {
            return {};
        }
        holds.push_back({keys, 1});
    }
    return holds;
}

std::string PlayAndDigest(const std::string& path, const std::vector<Tessaly::KeyHold>& holds) {
    Tessaly::RoutePlayer player;
    if (!player.run.Load(Vireo::Utf8ToWide(path))) {
        // Cannot be mistaken for a digest, since even a hash of zero prints one digit.
        return "";
    }
    player.ReplayHolds(holds);
    return RunDigest(player.run);
}

}  // namespace TestSupport
