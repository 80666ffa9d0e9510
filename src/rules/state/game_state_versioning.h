// Carries a saved game forward from the version that created it. No version needs a converter yet.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/object.h"

namespace Tav::Kel {

class PlayRules;

/// One step from a version of the saved game to the next.
class GameStateVersionConverter {
public:
    virtual ~GameStateVersionConverter() = default;

    const std::string VersionFrom;
    const std::string VersionTo;

    /// Converts the state and stamps it with `VersionTo`.
    void UpdateGameState(PlayRules& playRules);

protected:
    GameStateVersionConverter(std::string versionFrom, std::string versionTo);

    virtual void ProcessUpdate(PlayRules& playRules) = 0;
};

namespace GameStateVersioning {

/// What a state without a version counts as.
inline constexpr const char* INITIAL_VERSION = "1.0.0";

using ConverterList = std::vector<Ptr<GameStateVersionConverter>>;

/// The game's converters.
const ConverterList& Converters();

/// Runs the first converter that starts from the state's version, until there is none.
void UpdateGameState(PlayRules& playRules, const ConverterList& converters = Converters());

}  // namespace GameStateVersioning

}  // namespace Tav::Kel
