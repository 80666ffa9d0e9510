#include <gmock/gmock.h>

#include <cstdlib>

#include "runtime/base/release_queue.h"

namespace {

/// Ends the "frame" after every test, so that what it disposed is freed before the next one starts.
class ReleaseAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Tav::ReleaseQueue::Flush(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ReleaseAfterEachTest);
    return RUN_ALL_TESTS();
}
