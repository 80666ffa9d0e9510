// Whatever is done over and over leaves the heap, the scene and the graphics driver as full as they were.
#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <malloc.h>

#include "app/root_scope.h"
#include "content/combat/missions.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "runtime/base/format.h"
#include "shell/boot/root_controller.h"
#include "soak/soak.h"
#include "support/app/career.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace Tav::Kel {
namespace {

int64_t HeapBytes() {
#if __has_feature(address_sanitizer)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

/// Asks the driver, not our own books. Drivers count their names up from 1.
int GlObjectCount() {
    constexpr GLuint highestName = 200'000;
    int count = 0;
    for (GLuint name = 1; name <= highestName; ++name) {
        count += glIsTexture(name) + glIsBuffer(name) + glIsVertexArray(name) + glIsFramebuffer(name) +
                 glIsRenderbuffer(name) + glIsProgram(name) + glIsShader(name);
    }
    return count;
}

size_t NodeCount() {
    size_t count = 0;
    for (const SceneNode* top : Scenes::allRootNodes()) {
        count += top->GetComponentsInChildren<Transform>(true).size();
    }
    return count;
}

/// The heap varies by some megabytes with the timing of the driver's threads, so this is the least of three
/// looks.
int64_t SettledHeapBytes(Playtester& player) {
    int64_t least = std::numeric_limits<int64_t>::max();
    for (int look = 0; look < 3; ++look) {
        player.Wait(1);
        glFinish();
        least = std::min(least, HeapBytes());
    }
    return least;
}

struct Usage {
    explicit Usage(Playtester& player) : heapBytes(SettledHeapBytes(player)) {}

    int64_t heapBytes;
    int glObjects = GlObjectCount();
    size_t nodes = NodeCount();
};

class LevelTest : public testing::Test {
protected:
    /// Compares the end of the last round with the end of the first fifth, which fills the caches.
    void ExpectLevel(const std::function<void(int)>& round) {
        Watchdog watchdog;
        std::optional<Usage> before;
        for (int index = 0; index < rounds; ++index) {
            round(index);
            if (index + 1 == warmUp) before.emplace(career.player());
            watchdog.Feed();
        }
        const Usage after(career.player());
        std::cout << Format(
            "rounds {0} to {1}: heap {2} to {3} KiB, {4} to {5} GL objects, {6} to {7} nodes\n", warmUp,
            rounds, before->heapBytes / 1024, after.heapBytes / 1024, before->glObjects, after.glObjects,
            before->nodes, after.nodes);
        EXPECT_GT(before->glObjects, 0);
        // A mesh is uploaded when it is first drawn, and the pools of sounds follow what was last heard.
        EXPECT_LE(after.glObjects, before->glObjects + before->glObjects / 4);
        EXPECT_LE(after.nodes, before->nodes + 50);
        EXPECT_LT(after.heapBytes - before->heapBytes, 8 << 20);
    }

    const int rounds = std::max(SizeOf("KEL_ROUNDS", 3), 3);
    /// The first fifth, and two rounds at least: the menus are first built anew in the second, and load the
    /// pictures of what they show.
    const int warmUp = std::max(rounds / 5, 2);
    Career career{1, DisplayMode::Offscreen};
};

TEST_F(LevelTest, OverMatches) {
    career.ReachLevel(30);
    const std::vector<const MissionRef*> missions = PlayableMissions(career);
    const int variety = std::max(warmUp / 2, 1);
    ExpectLevel([&](int index) {
        career.Begin(*missions[index % variety * missions.size() / variety]);
        career.FightItOut();
    });
}

TEST_F(LevelTest, OverSoftRestarts) {
    Playtester& player = career.player();
    ExpectLevel([&](int) {
        SoftRestart(player.game().root().rootController());
        player.Until("Loading");
        player.UntilGone("Loading");
        player.Until("MainMenuBottomBar");
        player.Wait(1);
    });
}

}  // namespace
}  // namespace Tav::Kel
