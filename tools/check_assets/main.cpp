// kel-check-assets [FOLDER...]: checks the project's assets, or those of the folders, of which the first
// hides the later. Prints one line for each fault, and exits with 1 if there is any.
#include <cstdio>

#include "app/game.h"
#include "check_assets/asset_checker.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> roots(argv + 1, argv + argc);
    if (!std::ranges::all_of(roots, [](const fs::path& root) { return fs::is_directory(root); })) {
        std::fputs("usage: kel-check-assets [FOLDER...]\n", stderr);
        return 2;
    }
    if (roots.empty()) {
        roots.push_back(Tav::Kel::SourceAssetsFolder());
    }
    try {
        const fs::path scratch = Tav::Kel::DerivedAssetsFolder().parent_path() / "check-assets-scratch";
        const std::vector<std::string> findings = Tav::Kel::CheckAssets(roots, scratch);
        for (const std::string& finding : findings) {
            std::puts(finding.c_str());
        }
        std::printf("kel-check-assets: %zu %s\n", findings.size(), findings.size() == 1 ? "fault" : "faults");
        return findings.empty() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kel-check-assets: %s\n", failure.what());
        return 1;
    }
}
