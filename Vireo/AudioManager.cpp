#include "Vireo/AudioManager.h"

#include <SDL_mixer.h>

#include <algorithm>  // Required for: std::clamp

#include "Vireo/Log.h"

namespace Vireo {

namespace {

// The mixer's volume scale is 0 to MIX_MAX_VOLUME (128).
int MixerVolume(int percent) {
    return percent * MIX_MAX_VOLUME / AudioManager::MAX_VOLUME;
}

// The channels go with the device: once it is closed there is nothing to halt, and the mixer
// would read the channels it has freed.
void HaltEffectsIfOpen() {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        Mix_HaltChannel(-1);
    }
}

// Without a device (no driver, or none that opened) the game plays silently: start-up has
// logged why once, and loading or playing then does nothing rather than log each time.
bool DeviceOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

}  // namespace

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
    if (!DeviceOpen()) {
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
    if (!DeviceOpen()) {
        return;
    }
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

bool AudioManager::HasSoundEffect(const std::string& key) const {
    const auto found = soundEffects.find(key);
    return found != soundEffects.end() && found->second != nullptr;
}

void AudioManager::AddSoundEffect(const std::string& path, const std::string& key) {
    if (HasSoundEffect(key)) {
        Log::WriteDebug("There is already a sound effect with that key! Key: " + key);
        return;
    }
    if (!DeviceOpen()) {
        return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        LOG_ERROR("Sound effect couldn't be loaded! Key: " + key + " Error: " + Mix_GetError());
        return;
    }
    Mix_VolumeChunk(chunk, MixerVolume(soundVolume));
    Log::Write("Sound effect loaded! Key: " + key);
    soundEffects[key] = chunk;
}

void AudioManager::PlaySoundEffect(const std::string& key) {
    ++effectRequests[key];
    if (soundVolume == 0 || !HasSoundEffect(key)) {
        return;
    }
    if (Mix_PlayChannel(-1, soundEffects[key], 0) == -1 && reportedEffects.insert(key).second) {
        LOG_ERROR("Sound effect couldn't be played! Key: " + key +
                  " Mixer error: " + Mix_GetError());
    }
}

void AudioManager::SetMusicVolume(int percent) {
    musicVolume = std::clamp(percent, 0, MAX_VOLUME);
    Mix_VolumeMusic(MixerVolume(musicVolume));
}

void AudioManager::SetSoundVolume(int percent) {
    soundVolume = std::clamp(percent, 0, MAX_VOLUME);
    for (auto& [key, chunk] : soundEffects) {
        if (chunk != nullptr) {
            Mix_VolumeChunk(chunk, MixerVolume(soundVolume));
        }
    }
    // What is still sounding falls silent at once rather than finishing at the old volume.
    if (soundVolume == 0 && !soundEffects.empty()) {
        HaltEffectsIfOpen();
    }
}

void AudioManager::DestroyAll() {
    Mix_HaltMusic();
    if (!soundEffects.empty()) {
        HaltEffectsIfOpen();
    }
    for (auto& [key, music] : musics) {
        if (music != nullptr) {
            Log::WriteOutputOnly("Destroyed music: " + key);
            Mix_FreeMusic(music);
        }
    }
    musics.clear();
    for (auto& [key, chunk] : soundEffects) {
        if (chunk != nullptr) {
            Log::WriteOutputOnly("Destroyed soundEffect: " + key);
            Mix_FreeChunk(chunk);
        }
    }
    soundEffects.clear();
}

}  // namespace Vireo
