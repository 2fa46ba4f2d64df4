#pragma once

#include <SDL_events.h>          // Required for: SDL_Event
#include <SDL_gamecontroller.h>  // Required for: SDL_GameController

#include <cstdint>
#include <map>
#include <string>

namespace Vireo {

// The game controllers that are plugged in, through SDL's game controller interface. Every
// pad SDL knows a mapping for is opened, at start-up and whenever one is plugged in, and closed
// when it is pulled out; each is logged with its name. Fed by Engine::PollEvent.
class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    // Closes every pad still open.
    ~Gamepads();

    // Adds the mappings of mappingFile when it exists (SDL itself has already read the file
    // named by SDL_GAMECONTROLLERCONFIG_FILE), then opens every pad present. Called once at
    // start-up, after SDL_Init and before the first poll.
    void Start(const std::string& mappingFile);

    // Called by Engine::PollEvent with every polled event: opens pads that were plugged in,
    // closes those pulled out. Returns the pad pulled out by this event, or -1.
    SDL_JoystickID Apply(const SDL_Event& event);

    void CloseAll();

    // Open pads by their joystick instance id.
    std::map<SDL_JoystickID, SDL_GameController*> open;

private:
    // SDL's own database of pads is a few hundred kilobytes.
    static constexpr std::int64_t MAX_MAPPING_BYTES = 4 * 1024 * 1024;

    void AddMappings(const std::string& mappingFile);
    void Open(int deviceIndex);
    SDL_JoystickID Close(SDL_JoystickID pad);
};

}  // namespace Vireo
