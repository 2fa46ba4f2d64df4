#include "Tessaly/Runs/BestRuns.h"

#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: std::rename
#include <cstring>  // Required for: std::strerror
#include <filesystem>
#include <memory>
#include <system_error>

#include "Tessaly/Runs/RunFile.h"
#include "Vireo/AtomicWrite.h"
#include "Vireo/FolderLock.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

namespace {

std::string RunsFolder(const std::string& dataFolder) {
    return dataFolder + BestRuns::FOLDER_NAME + "/";
}

std::string PutAside(const std::string& dataFolder, int level, const std::string& reason) {
    const std::string path = BestRuns::PathFor(dataFolder, level);
    const std::string aside = BestRuns::AsidePathFor(dataFolder, level);
    LOG_ERROR("Couldn't read the best run " + path + ": " + reason + ". It is kept as " + aside +
              ".");
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        return std::strerror(errno);
    }
    return {};
}

bool Same(const RunResult& a, const RunResult& b) {
    return a.passed == b.passed && a.outOfLight == b.outOfLight && a.ticks == b.ticks &&
           a.light == b.light;
}

}  // namespace

// A run kept is checked by anyone's replay: one that does not reach its own result (a player
// moved by something other than the keys, or a map changed since it was loaded) is not kept.
bool BestRuns::ReplaysTo(const std::string& mapPath, const RunRecord& pass,
                         const RunResult& result) {
    RunResult replayed;
    std::string reason;
    if (!ReplayOn(mapPath, pass, replayed, reason)) {
        Vireo::Log::WriteWarning("The run of level " + std::to_string(pass.level) +
                                 " is not kept: " + reason);
        return false;
    }
    if (!Same(replayed, result)) {
        Vireo::Log::WriteWarning("The run of level " + std::to_string(pass.level) +
                                 " is not kept: its replay ends after " +
                                 std::to_string(replayed.ticks) + " ticks, not as it was played");
        return false;
    }
    return true;
}

std::string BestRuns::PathFor(const std::string& dataFolder, int level) {
    return RunsFolder(dataFolder) + "world" + std::to_string(level) + ".run";
}

std::string BestRuns::AsidePathFor(const std::string& dataFolder, int level) {
    return RunsFolder(dataFolder) + "world" + std::to_string(level) + ".bad";
}

BestRuns::Kept BestRuns::Read(const std::string& dataFolder, int level, RunRecord& run) {
    const std::string path = PathFor(dataFolder, level);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return Kept::MISSING;
    }
    std::string reason;
    if (RunFile::Read(path, run, reason)) {
        if (run.level == level) {
            return Kept::READ;
        }
        reason = "it is a run of level " + std::to_string(run.level);
    }
    const std::string moveError = PutAside(dataFolder, level, reason);
    if (!moveError.empty()) {
        LOG_ERROR("Couldn't move the best run aside: " + moveError + ".");
    }
    return Kept::DAMAGED;
}

bool BestRuns::ReplayOn(const std::string& mapPath, const RunRecord& run, RunResult& result,
                        std::string& reason) {
    std::string hash;
    if (!RunFile::HashFile(mapPath, hash, reason)) {
        reason = "Couldn't read the map " + mapPath + ": " + reason + ".";
        return false;
    }
    if (hash != run.mapHash) {
        reason = MISMATCH_LINE;
        return false;
    }
    // A level is a few megabytes at most, too many for the stack.
    auto level = std::make_unique<LevelRun>();
    if (!level->Load(Vireo::Utf8ToWide(mapPath))) {
        reason = "Couldn't load the map " + mapPath + ".";
        return false;
    }
    result = run.Replay(*level);
    return true;
}

bool BestRuns::Keep(const std::string& dataFolder, const std::string& mapPath,
                    const RunRecord& pass, const RunResult& result, bool outranksKept) {
    // Only a run the reader takes back is kept: a longer one would be set aside as damaged.
    if (pass.Ticks() > RunRecord::MAX_TICKS) {
        Vireo::Log::WriteWarning(
            "The run of level " + std::to_string(pass.level) + " is not kept: it is longer than " +
            std::to_string(RunRecord::MAX_TICKS) + " ticks, more than a run file holds");
        return false;
    }
    if (!ReplaysTo(mapPath, pass, result)) {
        return false;
    }
    const std::string folder = RunsFolder(dataFolder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Two games passing the same level at once take turns: neither keeps a worse run over
    // the other's better one.
    const Vireo::FolderLock lock(folder);
    RunRecord kept;
    // Read even when pass outranks it: a damaged one is set aside rather than written over.
    if (Read(dataFolder, pass.level, kept) == Kept::READ && !outranksKept) {
        RunResult keptResult;
        std::string reason;
        if (ReplayOn(mapPath, kept, keptResult, reason)) {
            if (!result.IsBetterThan(keptResult)) {
                return false;
            }
        } else {
            Vireo::Log::Write("The best run " + PathFor(dataFolder, pass.level) +
                              " gives way: " + reason);
        }
    }
    const std::string path = PathFor(dataFolder, pass.level);
    std::string writeError;
    bool openFailed = false;
    if (!Vireo::WriteFileAtomically(path, RunFile::Serialize(pass), writeError, openFailed)) {
        LOG_ERROR("Couldn't save the best run! " + path + " " + writeError);
        return false;
    }
    Vireo::Log::Write("Best run saved: " + path);
    return true;
}

}  // namespace Tessaly
