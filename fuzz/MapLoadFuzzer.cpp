// World::Load on arbitrary bytes. A map that loads must survive a save and a second load: the
// same grid (type, destination and solidity of every tile), light settings, pick-ups and start;
// and saving the reloaded map must write exactly the bytes of the first save.
#include <stdlib.h>  // Required for: mkdtemp()
#include <unistd.h>  // Required for: rmdir(), unlink()

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Tessaly/World/MapReader.h"
#include "Tessaly/World/World.h"

namespace {

// Big grids are the size tests' and the load benchmark's business; kept small, the parser runs
// thousands of times a second.
constexpr std::int64_t MAX_FUZZ_TILES = 4096;

// Floats are written with six significant digits, so a reloaded setting may differ from the
// first one by half a unit in the sixth digit.
constexpr double FLOAT_TOLERANCE = 1e-5;

[[noreturn]] void Fail(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("MapLoadFuzzer: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}

class Scratch {
public:
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/tessaly-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot make a temporary directory");
        }
        directory = pattern;
    }
    ~Scratch() {
        for (const char* name : {INPUT, FIRST_SAVE, SECOND_SAVE}) {
            unlink(Path(name).c_str());
        }
        rmdir(directory.c_str());
    }
    std::string Path(const char* name) const { return directory + "/" + name; }

    static constexpr const char* INPUT = "input.sav";
    static constexpr const char* FIRST_SAVE = "first.sav";
    static constexpr const char* SECOND_SAVE = "second.sav";

private:
    std::string directory;
};

Scratch& GetScratch() {
    static Scratch scratch;
    return scratch;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) {
        Fail("cannot write %s", path.c_str());
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Read with the loader's own reader, so the cap sees the very numbers Load will see.
bool DeclaresSmallGrid(const std::string& path) {
    Tessaly::MapReader reader;
    if (!reader.Open(path)) {
        return false;
    }
    for (int version = 0; version < 3; ++version) {
        reader.ReadInt();
    }
    const std::int64_t width = reader.ReadInt();
    const std::int64_t height = reader.ReadInt();
    return width * height <= MAX_FUZZ_TILES;
}

Vireo::WideString Wide(const std::string& path) {
    return Vireo::Utf8ToWide(path);
}

void RequireClose(const char* what, float first, float second) {
    const double difference = std::fabs(static_cast<double>(first) - second);
    const double scale = std::fmax(std::fabs(static_cast<double>(first)), std::fabs(second));
    if (difference > FLOAT_TOLERANCE * scale) {
        Fail("%s changed from %.9g to %.9g", what, first, second);
    }
}

void RequireSameWorld(const Tessaly::World& first, const Tessaly::World& second) {
    if (first.width != second.width || first.height != second.height) {
        Fail("size changed from %d x %d to %d x %d", first.width, first.height, second.width,
             second.height);
    }
    if (first.lightSettings.darknessEnabled != second.lightSettings.darknessEnabled) {
        Fail("darkness changed from %d to %d", first.lightSettings.darknessEnabled,
             second.lightSettings.darknessEnabled);
    }
    RequireClose("light level", first.lightSettings.defaultLightLevel,
                 second.lightSettings.defaultLightLevel);
    RequireClose("light decay rate", first.lightSettings.lightDecayRate,
                 second.lightSettings.lightDecayRate);
    RequireClose("light worth", first.lightSettings.lightWorth, second.lightSettings.lightWorth);
    if (first.startX != second.startX || first.startY != second.startY) {
        Fail("start changed from (%g, %g) to (%g, %g)", first.startX, first.startY, second.startX,
             second.startY);
    }
    for (int column = 0; column < first.width; ++column) {
        for (int row = 0; row < first.height; ++row) {
            const Tessaly::Tile a = first.GetTile(column, row);
            const Tessaly::Tile b = second.GetTile(column, row);
            if (a.type != b.type || a.solid != b.solid) {
                Fail("tile (%d, %d) changed from type %d to %d", column, row, a.type, b.type);
            }
            if (a.destinationX != b.destinationX || a.destinationY != b.destinationY) {
                Fail("destination of tile (%d, %d) changed from (%g;%g) to (%g;%g)", column, row,
                     a.destinationX, a.destinationY, b.destinationX, b.destinationY);
            }
        }
    }
    if (first.lights != second.lights) {
        Fail("light pick-ups changed from %zu to %zu", first.lights.size(), second.lights.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& scratch = GetScratch();
    const std::string input = scratch.Path(Scratch::INPUT);
    WriteBytes(input, data, size);
    if (!DeclaresSmallGrid(input)) {
        return -1;  // keeps the input out of the corpus
    }
    // Fresh worlds, so a map without a start tile starts where a fresh world does in both loads.
    auto loaded = std::make_unique<Tessaly::World>();
    if (!loaded->Load(Wide(input))) {
        return 0;
    }
    const std::string firstSave = scratch.Path(Scratch::FIRST_SAVE);
    if (!loaded->Save(Wide(firstSave))) {
        Fail("cannot save a loaded map");
    }
    auto reloaded = std::make_unique<Tessaly::World>();
    if (!reloaded->Load(Wide(firstSave))) {
        Fail("a saved map does not load again");
    }
    RequireSameWorld(*loaded, *reloaded);
    const std::string secondSave = scratch.Path(Scratch::SECOND_SAVE);
    if (!reloaded->Save(Wide(secondSave))) {
        Fail("cannot save a reloaded map");
    }
    if (ReadBytes(firstSave) != ReadBytes(secondSave)) {
        Fail("saving the reloaded map wrote different bytes");
    }
    return 0;
}
