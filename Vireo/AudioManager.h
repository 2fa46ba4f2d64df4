#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace Vireo {

// Music and sound effects by string key. One music plays at a time, on the mixer's music
// channel; screens fade or stop it on the mixer directly. Effects play on the mixer's other
// channels, over the music. Each group has its own volume in percent. Without an open audio
// device every call is silent and logs nothing: start-up has said why there is no sound.
class AudioManager {
public:
    static constexpr int MAX_VOLUME = 100;
    AudioManager() = default;
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Loads an Ogg file under key. A key that already has music keeps it (debug line); a failed
    // load leaves the key free, so a later call may try again.
    void AddMusic(const std::string& path, const std::string& key);

    // Starts the music under key, replacing whatever plays, looping loops times (-1: forever).
    // An unknown key is logged and the current music goes on.
    void PlayMusic(int loops, const std::string& key);
    void PlayMusic(const std::string& key) { PlayMusic(-1, key); }

    // Loads a short sound (Ogg or WAV) under key. A file that fails is logged here, once; its
    // key then stays silent, so playing it never logs again.
    void AddSoundEffect(const std::string& path, const std::string& key);

    // Plays the effect under key once, on a free channel. Counts the request in effectRequests
    // first, whether or not anything sounds: a key without a loaded file, or a sound volume of
    // 0, is silent. A channel that cannot be had is logged once per key. Never blocks.
    void PlaySoundEffect(const std::string& key);

    // Volumes in percent, clamped to 0 to MAX_VOLUME; 0 makes the group write no samples.
    // The music's applies at once to what plays; the effects' to every effect, loaded or later.
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);
    int MusicVolume() const { return musicVolume; }
    int SoundVolume() const { return soundVolume; }

    // Stops the music and the effects and frees everything, printing "Destroyed music: " or
    // "Destroyed soundEffect: " + key for each on standard output. Must run before the mixer
    // is closed.
    void DestroyAll();

    bool HasMusic(const std::string& key) const;
    bool HasSoundEffect(const std::string& key) const;

    // The key last started by PlayMusic, empty before; for reports and tests. Screens may fade
    // or stop that music on the mixer without telling the manager.
    std::string lastPlayedKey;

    // How often each effect was asked for since the last clear; for tests, which check that an
    // event of the game asks for its sound once. Bounded by the number of keys.
    std::unordered_map<std::string, int> effectRequests;

    std::unordered_map<std::string, Mix_Music*> musics;
    std::unordered_map<std::string, Mix_Chunk*> soundEffects;

private:
    int musicVolume = MAX_VOLUME;
    int soundVolume = MAX_VOLUME;
    // Keys whose failure to play has been logged, so that a sound asked for every few ticks
    // cannot fill the log.
    std::unordered_set<std::string> reportedEffects;
};

}  // namespace Vireo
