// The fixture of the views' tests: a shown match whose simulation stands still until a test lets it run.
#pragma once

#include "support/engine/engine_test.h"
#include "support/match_views/shown_match.h"

namespace Tav::Kel {

MATCHER_P(IsAbout, expected,
          "is about " + testing::PrintToString(std::tuple(expected.x, expected.y, expected.z))) {
    *result_listener << arg.x << " " << arg.y << " " << arg.z;
    return Vector3::Distance(arg, expected) < 0.01f;
}

class ViewsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        ShownMatch::RegisterTypes();
        Start();
        shown.emplace().isRunning = false;
    }

    void TearDown() override {
        shown.reset();
        EngineTest::TearDown();
    }

    PlayerState& unit(int unitId) { return shown->match.unit(unitId); }
    static size_t Showing(std::string_view name) { return ActiveNodes(name).size(); }

    std::optional<ShownMatch> shown;
};

}  // namespace Tav::Kel
