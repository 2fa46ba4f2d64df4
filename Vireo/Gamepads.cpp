/*
 * Keeps a map of open SDL controllers in step with the pads plugged in. Start adds the extra
 * mappings before it opens pads, because SDL accepts a device as a game controller only once it
 * has a mapping for it. Apply then follows SDL's plug events, opening by device index and closing
 * by instance id, the key of the map.
 */
#include "Vireo/Gamepads.h"

#include <SDL_error.h>  // Required for: SDL_GetError()

#include <SDL_rwops.h>  // Required for: SDL_RWFromConstMem()

#include "Vireo/FileContents.h"
#include "Vireo/Log.h"

namespace Vireo {

Gamepads::~Gamepads() {
    CloseAll();
}

void Gamepads::Start(const std::string& mappingFile) {
    if (!mappingFile.empty()) {
        AddMappings(mappingFile);
    }
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        Open(index);
    }
}

// Read here rather than by SDL, which would wait on a FIFO and read a device to its end.
void Gamepads::AddMappings(const std::string& mappingFile) {
    std::string text;
    std::string reason;
    switch (FileContents::Read(mappingFile, MAX_MAPPING_BYTES, text, reason)) {
        case FileContents::Result::MISSING:
            return;
        case FileContents::Result::NOT_A_FILE:
        case FileContents::Result::REFUSED:
            LOG_ERROR("Couldn't read the pad mappings in " + mappingFile + "! It " + reason);
            return;
        case FileContents::Result::READ:
            break;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // The 1 has SDL free the stream, even on failure. A stream that could not be made counts as
    // -1, so one branch reports both failures.
    const int added = memory != nullptr ? SDL_GameControllerAddMappingsFromRW(memory, 1) : -1;
    if (added < 0) {
        LOG_ERROR("Couldn't read the pad mappings in " + mappingFile + "! " + SDL_GetError());
    } else {
        Log::Write("Pad mappings read from " + mappingFile + ": " + std::to_string(added));
    }
}

// SDL also announces the pads present at start-up as plugged in; those are open already.
void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second open would return the same pad with its reference count raised, and the single
    // close in Close would then leave it open in SDL.
    if (open.count(id) > 0) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        LOG_ERROR(std::string("Couldn't open a game controller! ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Log::Write(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
    open[id] = pad;
}

SDL_JoystickID Gamepads::Close(SDL_JoystickID id) {
    const auto found = open.find(id);
    if (found == open.end()) {
        return -1;
    }
    const char* name = SDL_GameControllerName(found->second);
    Log::Write(std::string("Game controller disconnected: ") +
               (name != nullptr ? name : "unnamed"));
    SDL_GameControllerClose(found->second);
    open.erase(found);
    return id;
}

SDL_JoystickID Gamepads::Apply(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here which is a device index; in the removal event below it is the instance id under
        // which Open stored the pad.
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        return Close(event.cdevice.which);
    }
    return -1;
}

void Gamepads::CloseAll() {
    for (auto& entry : open) {
        SDL_GameControllerClose(entry.second);
    }
    // Emptied so that the destructor, after an earlier call, closes nothing twice.
    open.clear();
}

}  // namespace Vireo
