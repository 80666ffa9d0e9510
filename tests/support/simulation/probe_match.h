// A match for trying one effect record out through real casts of unit 0.
#pragma once

#include "support/simulation/test_match.h"

namespace Tav::Kel {

/// The gun resolves the record "subject" on the unit it hits, and the mortar resolves it where it lands.
class ProbeMatch : public TestMatch {
public:
    /// `attributes` are those of "subject", a record of the class `refClass`. There are three tanks a team.
    ProbeMatch(std::string_view refClass, std::string_view attributes, std::string_view extraRecords = {});

    /// The enemy that stands opposite unit 0, at (10, 0, 0).
    static constexpr int enemy = 3;

    /// Each runs until the step in which the shot ends, so the subject has not had its first step yet.
    void ShootEnemy();
    void LobAt(UVector3 point);

    /// Where the projectiles of the record "splinter" fly, in degrees from +x towards +z.
    std::vector<int> SplinterHeadings() const;

private:
    void CastAndWait(int actionIndex, UVector3 point);
};

/// One record as a group for `extraRecords`.
std::string Record(std::string_view refClass, std::string_view id, std::string_view attributes);

}  // namespace Tav::Kel
