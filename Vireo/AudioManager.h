#pragma once

#include <string>
#include <unordered_map>

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace Vireo {

// Music by string key. One music plays at a time, on the mixer's music channel; screens fade or
// stop it on the mixer directly.
class AudioManager {
public:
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

    // Stops the music and frees everything, printing "Destroyed music: " + key for each music
    // on standard output. Must run before the mixer is closed.
    void DestroyAll();

    bool HasMusic(const std::string& key) const;

    // The key last started by PlayMusic, empty before; for reports and tests. Screens may fade
    // or stop that music on the mixer without telling the manager.
    std::string lastPlayedKey;

    std::unordered_map<std::string, Mix_Music*> musics;
    // The game has no sound effects yet; the table is freed like the music.
    std::unordered_map<std::string, Mix_Chunk*> soundEffects;
};

}  // namespace Vireo
