/*
 * Runs the game in a window with sound and returns the result of the engine's run. The command
 * line may be empty or name a data folder. Anything else prints the usage and returns 2, and a
 * standard exception while starting or running is printed and returns 1.
 */
#include <cstdio>
#include <string_view>

#include "app/game.h"
#include "runtime/base/exceptions.h"

int main(int argc, char** argv) {
    Tav::EngineOptions options{
        .display = Tav::DisplayMode::Window, .audio = Tav::AudioOutput::Device, .presentsLate = true};
    if (argc == 3 && std::string_view(argv[1]) == "--data") {
        options.dataFolder = argv[2];
        // The cache moves along with the data: `--data save` puts it in save/cache.
        options.cacheFolder = options.dataFolder / "cache";
    } else if (argc != 1) {
        std::fputs("usage: kel [--data DIR]\nDIR holds the saved game in place of the user's own folder.\n",
                   stderr);
        return 2;
    }

    try {
        return Tav::Kel::Game(options).engine().Run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Kel Arena cannot start: %s\n", failure.what());
        return 1;
    }
}
