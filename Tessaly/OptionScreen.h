#pragma once

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;

// The option screen. For now an empty screen the menu can reach; the display settings come
// later.
class OptionScreen {
public:
    void Update(Vireo::Engine& engine, Fade& fade);
    void Draw(Vireo::Engine& engine);
};

}  // namespace Tessaly
