#include "Vireo/AudioManager.h"

#include <SDL_mixer.h>

#include <iostream>  // Required for: std::cout

#include "Vireo/Log.h"

namespace Vireo {

AudioManager::~AudioManager() {
    DestroyAll();
}

bool AudioManager::HasMusic(const std::string& key) const {
    const auto found = musics.find(key);
    return found != musics.end() && found->second != nullptr;
}

void AudioManager::AddMusic(const std::string& path, const std::string& key) {
    if (HasMusic(key)) {
        Log::WriteDebug("There is already a music with that key! Key: " + key);
        return;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        LOG_ERROR("Music couldn't be loaded! Key: " + key + " Error: " + Mix_GetError());
        return;
    }
    Log::Write("Music loaded! Key: " + key);
    musics[key] = music;
}

void AudioManager::PlayMusic(int loops, const std::string& key) {
    if (!HasMusic(key)) {
        LOG_ERROR("Music couldn't be played because it doesn't exist! Key: " + key);
        return;
    }
    if (Mix_PlayMusic(musics[key], loops) == -1) {
        LOG_ERROR("Error while trying to play music! Key: " + key +
                  " Mixer error: " + Mix_GetError());
        return;
    }
    lastPlayedKey = key;
}

void AudioManager::DestroyAll() {
    Mix_HaltMusic();
    if (!soundEffects.empty()) {
        Mix_HaltChannel(-1);
    }
    for (auto& [key, music] : musics) {
        if (music != nullptr) {
            std::cout << "Destroyed music: " << key << std::endl;
            Mix_FreeMusic(music);
        }
    }
    musics.clear();
    for (auto& [key, chunk] : soundEffects) {
        if (chunk != nullptr) {
            std::cout << "Destroyed soundEffect: " << key << std::endl;
            Mix_FreeChunk(chunk);
        }
    }
    soundEffects.clear();
}

}  // namespace Vireo
