/*
 * Keeps a recorded walk as unlabelled, whitespace-separated text, so Save and Load must handle the
 * same fields in the same order.
 */
#include "bench/WalkRecording.h"

#include <fstream>

namespace Bench {

namespace {

std::ostream& operator<<(std::ostream& out, const SDL_Rect& rect) {
    return out << rect.x << ' ' << rect.y << ' ' << rect.w << ' ' << rect.h;
}

std::istream& operator>>(std::istream& in, SDL_Rect& rect) {
    return in >> rect.x >> rect.y >> rect.w >> rect.h;
}

}  // namespace

bool WalkRecording::Save(const std::string& path) const {
    std::ofstream out(path);
    out << width << ' ' << height << '\n';
    for (const std::int32_t code : codes) {
        out << code << ' ';
    }
    out << '\n' << scenes.size() << '\n';
    for (const WalkScene& scene : scenes) {
        out << scene.camera << ' ' << scene.hole << ' ' << scene.player << ' ' << scene.direction
            << ' ' << scene.barWidth << '\n';
    }
    // Pushes out buffered text first, so that a late write error still shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

bool WalkRecording::Load(const std::string& path) {
    std::ifstream in(path);
    if (!(in >> width >> height) || width <= 0 || height <= 0) {
        return false;
    }
    // The number of codes is not in the file: a 32 x 32 map reads 1024, so Save needs exactly
    // width * height of them.
    codes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t& code : codes) {
        in >> code;
    }
    std::size_t count = 0;
    in >> count;
    scenes.resize(count);
    for (WalkScene& scene : scenes) {
        in >> scene.camera >> scene.hole >> scene.player >> scene.direction >> scene.barWidth;
    }
    // A failed read makes the later ones fail too, so one test covers codes, count and scenes.
    return static_cast<bool>(in);
}

}  // namespace Bench
