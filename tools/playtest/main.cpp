/*
 * Plays one script against the game and turns the result into an exit status: 0 when the script
 * ends well, 1 when an exception comes out of it, 2 when the command line makes no sense. The
 * words become an Arguments value, from which Play sets up the script's source, a scratch folder
 * and a Playtester. The script runs next, and the game is closed last, since closing can fail too.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "playtest/playtester.h"
#include "playtest/script.h"
#include "runtime/base/guid.h"
#include "runtime/base/random.h"

namespace Tav::Kel {
namespace {

namespace fs = std::filesystem;

struct Arguments {
    // Empty means that none was given; Play then uses a folder inside its scratch folder.
    fs::path dataFolder;
    bool draws = true;
    int width = 540;
    int height = 960;
    std::string script;
};

/// False unless the text is two positive numbers, as in "720x1280".
bool ReadSize(const std::string& text, Arguments& arguments) {
    std::istringstream size(text);
    char cross = 0;
    size >> arguments.width >> cross >> arguments.height;
    // The end must be reached as well, so "720x1280px" is refused although both numbers can be
    // read.
    return size && size.eof() && cross == 'x' && arguments.width > 0 && arguments.height > 0;
}

std::optional<Arguments> ReadArguments(std::span<char*> words) {
    Arguments arguments;
    for (size_t index = 0; index < words.size(); ++index) {
        const std::string word = words[index];
        if (word == "--no-draw") {
            arguments.draws = false;
        } else if (word == "--data" && index + 1 < words.size()) {
            arguments.dataFolder = words[++index];
        } else if (word == "--size" && index + 1 < words.size()) {
            if (!ReadSize(words[++index], arguments)) {
                return std::nullopt;
            }
        } else if (!word.starts_with("--") && arguments.script.empty()) {
            // A lone "-" lands here, as it has only one dash. A second script, an unknown option,
            // or an option that lacks its value falls to the last branch.
            arguments.script = word;
        } else {
            return std::nullopt;
        }
    }
    return arguments.script.empty() ? std::nullopt : std::optional(arguments);
}

void Play(const Arguments& arguments) {
    std::ifstream file;
    if (arguments.script != "-") {
        file.open(arguments.script);
        if (!file) {
            throw IOException("the script cannot be read");
        }
    }
    const fs::path scratch = fs::temp_directory_path() / ("kel-playtest-" + Guid::NewGuid().ToString());
    // Declared before the player, so it is destroyed after it: the folder goes only once the game
    // is gone, also when an exception leaves this function.
    const Disposable removal = MakeDisposable([scratch] { fs::remove_all(scratch); });

    // Seeded before the game is built, so that what it draws while starting repeats from run to
    // run.
    RandomGenerator::Shared() = RandomGenerator(1);
    Playtester player({.display = arguments.draws ? DisplayMode::Offscreen : DisplayMode::None,
                       .windowWidth = arguments.width,
                       .windowHeight = arguments.height,
                       .dataFolder = arguments.dataFolder.empty() ? scratch / "data" : arguments.dataFolder,
                       .cacheFolder = scratch / "cache"});
    RunScript(player, file.is_open() ? file : std::cin, std::cout);
    // Called by hand because it throws for errors logged during closing.
    player.Quit();
}

}  // namespace
}  // namespace Tav::Kel

int main(int argc, char** argv) {
    const auto arguments = Tav::Kel::ReadArguments({argv + 1, argv + argc});
    if (!arguments) {
        std::cerr << "usage: kel-playtest [--data DIR] [--size WxH] [--no-draw] SCRIPT\n"
                     "SCRIPT may be - for standard input. The commands are in docs/playtest.md.\n";
        return 2;
    }
    try {
        Tav::Kel::Play(*arguments);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << arguments->script << ": " << failure.what() << '\n';
        return 1;
    }
}
