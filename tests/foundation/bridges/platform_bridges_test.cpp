/*
 * Puts activators for in-game ads into a scene and checks the shared component they set up, its
 * camera and the log of the service behind it. The fixture builds one node with a camera and an
 * activator per call, then steps the engine.
 */
#include "foundation/bridges/platform_bridges.h"

#include "engine/scene/scene.h"
#include "sdk/publisher_sdk.h"
#include "sdk/sdk.h"
#include "support/engine/engine_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav {
namespace {

class InGameAdsTest : public Testing::EngineTest {
protected:
    Camera& Activate() {
        SceneNode& node = SceneNode::Create();
        Camera& camera = node.AddComponent<Camera>();
        node.AddComponent<InGameAdsActivator>().cam = &camera;
        Step();
        return camera;
    }
};

TEST_F(InGameAdsTest, TwoActivatorsShareOneComponentAndTheLaterCameraWins) {
    Activate();
    const Camera& later = Activate();
    ASSERT_EQ(Scenes::FindAll<InGameAdsEngine>().size(), 1u);
    EXPECT_EQ(&*InGameAdsObject::Instance->gameViewCamera, &later);
    EXPECT_EQ(InGameAdsObject::Instance->appKey.size(), 24u);
    // The single entry shows that the second activator changes the camera without starting the
    // service again.
    EXPECT_THAT(Testing::ServiceLog("in-game ads"), testing::ElementsAre("started with consent"));
}

TEST_F(InGameAdsTest, StartsWithConsentWhateverThePlayerAnswered) {
    Sdk().consent->ShowAgreement("", "");
    Testing::ClickStandInButton(*this, "DeclineConsent");
    Activate();
    EXPECT_THAT(Testing::ServiceLog("in-game ads"), testing::ElementsAre("started with consent"));
}

}  // namespace
}  // namespace Tav
