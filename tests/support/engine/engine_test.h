// The fixture of every test that needs the engine. An error that the engine logs fails the test, unless the
// test takes it with `TakeErrors`.
#pragma once

#include <gmock/gmock.h>

#include "support/engine/test_engine.h"

namespace Tav::Testing {

/// Starts without a display. For one, set `options.display` in the constructor, or call `Start` again.
class EngineTest : public testing::Test, public TestEngine {
protected:
    void SetUp() override { Start(); }

    void TearDown() override {
        Stop();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
};

}  // namespace Tav::Testing
