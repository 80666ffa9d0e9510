/*
 * Moves a state through a chain of converters: each changes the state and stamps its target
 * version, which selects the next one.
 */
#include "rules/state/game_state_versioning.h"

#include <algorithm>

#include "rules/rules/play_rules.h"

namespace Tav::Kel {

GameStateVersionConverter::GameStateVersionConverter(std::string versionFrom, std::string versionTo)
    : VersionFrom(std::move(versionFrom)), VersionTo(std::move(versionTo)) {}

void GameStateVersionConverter::UpdateGameState(PlayRules& playRules) {
    std::optional<std::string>& version = playRules.gameState.version;
    if (!version) version = GameStateVersioning::INITIAL_VERSION;
    ProcessUpdate(playRules);
    // Stamped last, so a conversion that throws does not leave the state marked as converted.
    version = VersionTo;
}

const GameStateVersioning::ConverterList& GameStateVersioning::Converters() {
    static const ConverterList none;
    return none;
}

void GameStateVersioning::UpdateGameState(PlayRules& playRules, const ConverterList& converters) {
    const auto applies = [&](const auto& converter) {
        return playRules.gameState.version == converter->VersionFrom;
    };
    // Ends only if the versions form no cycle: "1" to "2" and "2" to "1" would loop forever.
    while (true) {
        const auto next = std::ranges::find_if(converters, applies);
        if (next == converters.end()) return;
        (*next)->UpdateGameState(playRules);
    }
}

}  // namespace Tav::Kel
