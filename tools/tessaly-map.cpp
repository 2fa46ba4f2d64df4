// tessaly-map: checks map files with the game's own loader, proves that they can be finished
// before they ship, makes proved levels from a seed, and replays a player's run to check what
// it claims.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "Tessaly/Version.h"
#include "Vireo/Log.h"
#include "tools/MapCheck.h"
#include "tools/MapGenerate.h"
#include "tools/MapMeasure.h"
#include "tools/MapReplay.h"
#include "tools/MapSolve.h"

namespace {

// The exit code for a mistake in the command line, kept apart from the 1 that the usage texts
// promise for a map or run that fails. Generate also compares GenerateMap's result with it.
constexpr int USAGE_ERROR = 2;

struct Command {
    const char* name;
    const char* summary;
    const char* usage;
};

// PrintOverview lists the commands in this order, and Find accepts exactly these names. A new
// entry also needs its own branch in main, because a name that main does not test for ends up in
// Replay.
const Command COMMANDS[] = {
    {"check", "loads map files as the game does and prints what they hold",
     "Usage: tessaly-map check [--strict] [--verbose] FILE...\n"
     "  Loads each map file as the game does and prints a summary and warnings (no start,\n"
     "  several starts, no finish, a file that ends before its grid). Exits 1 when a file\n"
     "  cannot be read or its load found an error, and with --strict also when there is a\n"
     "  warning.\n"},
    {"solve", "proves that maps can be finished, and prints the way",
     "Usage: tessaly-map solve [--route PNG] [--verbose] FILE...\n"
     "  Finds a way from the start to a finish within the light and proves it by playing\n"
     "  it by the game's own rules of play, then prints its ticks, light left, pick-ups,\n"
     "  portals and key holds. Exits 1 when a map has no such way, and says why. With\n"
     "  --route (one FILE only), writes a picture of the map with the route.\n"},
    {"generate", "makes a proved level from a seed",
     "Usage: tessaly-map generate [--seed N] [--size WxH] [--difficulty easy|normal|hard]\n"
     "                            [--verbose] OUT.sav\n"
     "  Makes one level from a seed (a random one, printed, when none is given), proves\n"
     "  it by playing it by the game's own rules, measures how hard its route is and\n"
     "  writes it with the safe save. The same seed, size and difficulty give the same\n"
     "  file. The size is 40x30 unless given, each side 3 to 1000: an easy or normal level\n"
     "  is at least 5x7 (or 7x5), a hard one at least 15x15. The difficulty is normal\n"
     "  unless given. Exits 1 when no level of that size and difficulty could be proved.\n"},
    {"measure", "prints how hard each map's route is",
     "Usage: tessaly-map measure [--verbose] FILE...\n"
     "  Proves each map as solve does and prints how hard its route is: the light left,\n"
     "  the pick-ups and portals it cannot do without, and the dead ends it walks past,\n"
     "  the measures that generate's difficulties are bands of. Exits 1 when a map has\n"
     "  no proved route.\n"},
    {"replay", "replays a kept run on its map, by the game's rules",
     "Usage: tessaly-map replay [--verbose] MAP RUN\n"
     "  Replays a run file (a best run the game kept, runs/world<N>.run in its data\n"
     "  folder) on the map it was played on, by the game's own rules of play, and prints\n"
     "  \"Passed in N ticks with L light left.\" or where it failed. Exits 0 only for a\n"
     "  pass, 1 for a run that fails, cannot be read or was played on another map.\n"},
};

void PrintOverview(std::ostream& out) {
    out << "Usage: tessaly-map COMMAND [ARGUMENTS]\n"
        << "Commands:\n";
    for (const Command& command : COMMANDS) {
        // Pads each name to ten columns so that the summaries line up: "check" gets 5 spaces,
        // "generate" 2. The subtraction is unsigned, so a name must not be longer than ten
        // characters.
        out << "  " << command.name << std::string(10 - std::string(command.name).size(), ' ')
            << command.summary << "\n";
    }
    out << "Every command takes --verbose, which prints the loader's log lines too.\n"
        << "tessaly-map COMMAND --help prints that command's usage; tessaly-map --version the\n"
        << "version.\n";
}

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// for the whole run; an unknown name gives null.
const Command* Find(const std::string& name) {
    for (const Command& command : COMMANDS) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// One line that names the mistake, and where to read more, on standard error.
int Mistake(const std::string& command, const std::string& mistake) {
    // An empty command stands for a mistake made before a command was known, and leaves its name
    // out of both lines. With "solve" they begin "tessaly-map: solve: " and point to "tessaly-map
    // solve --help".
    std::cerr << "tessaly-map: " << (command.empty() ? "" : command + ": ") << mistake << "\n"
              << "Run \"tessaly-map " << (command.empty() ? "" : command + " ")
              << "--help\" for how to use it.\n";
    // Returned from here so that a caller can report and leave in one statement.
    return USAGE_ERROR;
}

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// The files of a command whose only options are those named in known; a mistake otherwise.
std::string Files(const std::vector<std::string>& arguments, const std::vector<std::string>& known,
                  std::vector<std::string>& files, std::vector<std::string>& options) {
    for (const std::string& argument : arguments) {
        // Anything that starts with a dash is taken as an option, a lone "-" included, so a file
        // with such a name has to be given as "./-name". An empty argument counts as a file.
        if (!argument.empty() && argument[0] == '-') {
            bool found = false;
            for (const std::string& option : known) {
                found |= argument == option;
            }
            if (!found) {
                // Stops at the first unknown option with files and options only partly filled, so
                // callers look at the returned text before they use either.
                return "unknown option " + argument;
            }
            options.push_back(argument);
        } else {
            files.push_back(argument);
        }
    }
    // An empty text means success, and then files holds at least one name.
    return files.empty() ? "no map file given" : "";
}

int Check(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    std::vector<std::string> options;
    const std::string mistake = Files(arguments, {"--strict"}, files, options);
    if (!mistake.empty()) {
        return Mistake("check", mistake);
    }
    // "--strict" is the only option Files lets through here, so a non-empty list means it was
    // given, once or more.
    return Tools::CheckMaps(files, std::cout, !options.empty());
}

// Takes its arguments by value because it cuts --route and its file name out before Files sees the
// rest; Files knows only options that stand alone.
int Solve(std::vector<std::string> arguments) {
    std::string routePicture;
    for (size_t at = 0; at < arguments.size(); ++at) {
        if (arguments[at] == "--route") {
            if (at + 1 >= arguments.size()) {
                return Mistake("solve", "--route needs the picture's file name");
            }
            routePicture = arguments[at + 1];
            // The pair may stand anywhere: "a.map --route out.png" is found at 1 and leaves
            // "a.map". The search ends here, so a second --route stays in the list and Files
            // refuses it as unknown.
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(at),
                            arguments.begin() + static_cast<std::ptrdiff_t>(at) + 2);
            break;
        }
    }
    std::vector<std::string> files;
    std::vector<std::string> options;
    const std::string mistake = Files(arguments, {}, files, options);
    if (!mistake.empty()) {
        return Mistake("solve", mistake);
    }
    // Checked before any map is solved. An empty picture name counts as no picture, so it does not
    // limit the number of files.
    if (!routePicture.empty() && files.size() != 1) {
        return Mistake(
            "solve", "--route draws one map, but " + std::to_string(files.size()) + " were given");
    }
    return Tools::SolveMaps(files, routePicture, std::cout);
}

int Measure(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    std::vector<std::string> options;
    const std::string mistake = Files(arguments, {}, files, options);
    // With no known options, any argument that starts with a dash is a mistake, and options stays
    // empty.
    return mistake.empty() ? Tools::MeasureMaps(files, std::cout) : Mistake("measure", mistake);
}

int Replay(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    std::vector<std::string> options;
    std::string mistake = Files(arguments, {}, files, options);
    // The count is checked only when Files found nothing wrong, so its message is not overwritten:
    // no arguments at all gives "no map file given", one file gives "1 given". The order matters
    // from here on, the map first and the run second.
    if (mistake.empty() && files.size() != 2) {
        mistake = "a MAP and a RUN expected, " + std::to_string(files.size()) + " given";
    }
    return mistake.empty() ? Tools::ReplayRun(files[0], files[1], std::cout)
                           : Mistake("replay", mistake);
}

int Generate(const std::vector<std::string>& arguments) {
    std::string mistake;
    // The arguments go on unsorted, since generate's options take values, which Files cannot
    // handle. The mistake text is used only when the status equals USAGE_ERROR; other results pass
    // through as the exit code.
    const int status = Tools::GenerateMap(arguments, std::cout, std::cerr, mistake);
    return status == USAGE_ERROR ? Mistake("generate", mistake) : status;
}

// An error line ends with where it was logged: " Function() path line N". A user needs the
// message only.
std::string WithoutSource(const std::string& line) {
    const std::size_t at = line.rfind(" line ");
    if (at == std::string::npos || at + 6 >= line.size() ||
        line.find_first_not_of("0123456789", at + 6) != std::string::npos) {
        return line;
    }
    const std::size_t call = line.rfind("() ", at);
    const std::size_t start = call == std::string::npos ? std::string::npos : line.rfind(' ', call);
    return start == std::string::npos ? line : line.substr(0, start);
}

// The log's lines are the tool's own output only with --verbose. Otherwise what a user needs
// of them, the warnings and errors, shows without the time of day and without the source line
// an error was logged at.
void ShowLog(bool verbose) {
    Vireo::Log::SetStandardOutput(false);
    // The sink is called long after ShowLog has returned, so it holds its own copy of verbose.
    Vireo::Log::SetSink([verbose](const std::string& line) {
        if (verbose) {
            std::cout << line << "\n";
            return;
        }
        const bool warning = line.find("[WARNING] ") != std::string::npos;
        const bool error = line.find("[ERROR] ") != std::string::npos;
        if (!warning && !error) {
            return;
        }
        std::string shown = line;
        // Removes a prefix shaped like "[12:34:56] ", eight characters in brackets and a space, 11
        // in all. The length is tested first so that the indexes exist, and a line without that
        // shape keeps its start. The level tag stays, so warnings and errors can still be told
        // apart.
        if (shown.size() > 11 && shown[0] == '[' && shown[9] == ']' && shown[10] == ' ') {
            shown.erase(0, 11);
        }
        std::cout << WithoutSource(shown) << "\n";
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool verbose = false;
    // Taken out before the command is looked for, so --verbose works before or after its name and
    // no command has to know it. Erasing returns the next position, so the iterator moves on only
    // when nothing was erased.
    for (auto at = arguments.begin(); at != arguments.end();) {
        if (*at == "--verbose") {
            verbose = true;
            at = arguments.erase(at);
        } else {
            ++at;
        }
    }
    if (arguments.empty()) {
        return Mistake("", "no command given");
    }
    // A copy, because the erase below moves the other arguments down over the first one.
    const std::string name = arguments.front();
    arguments.erase(arguments.begin());
    // Asked for, the usage is the answer: standard output and success, so it can be paged.
    if (AsksForHelp(name) || name == "help") {
        if (!arguments.empty()) {
            const Command* command = Find(arguments.front());
            // "help solve" and "--help solve" both print solve's usage; an unknown name or a
            // second word is a mistake.
            if (command == nullptr || arguments.size() > 1) {
                return Mistake("", "help takes one command, as in \"tessaly-map help solve\"");
            }
            std::cout << command->usage;
            return 0;
        }
        PrintOverview(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "Tessaly " << Tessaly::VERSION << "\n";
        return 0;
    }
    const Command* command = Find(name);
    if (command == nullptr) {
        return Mistake("", "unknown command \"" + name + "\"");
    }
    // A request for help wins wherever it stands and before any work starts, so "solve --route
    // --help" prints the usage instead of taking "--help" as the picture's name.
    for (const std::string& argument : arguments) {
        if (AsksForHelp(argument)) {
            std::cout << command->usage;
            return 0;
        }
    }
    // Set up before any command runs, so that lines logged while maps load already go through the
    // filter.
    ShowLog(verbose);
    if (name == "check") {
        return Check(arguments);
    }
    if (name == "solve") {
        return Solve(arguments);
    }
    if (name == "generate") {
        return Generate(arguments);
    }
    if (name == "measure") {
        return Measure(arguments);
    }
    // Find has accepted the name and the other four are dealt with above, so only "replay" is
    // left.
    return Replay(arguments);
}
