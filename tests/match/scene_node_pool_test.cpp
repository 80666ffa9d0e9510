/*
 * Checks how a pool of scene nodes hands out, takes back and gives up its instances. Get activates
 * an instance and Return switches it off for reuse, last in first out. Drain destroys what is
 * idle, while instances still out are destroyed when they come back. Handles are used throughout
 * because they turn false once their node is destroyed.
 */
#include "match/runtime/scene_node_pool.h"

#include "engine/scene/scene.h"
#include "support/engine/engine_test.h"

namespace Tav::Kel {
namespace {

class SceneNodePoolTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddAssets("<Template name='Spark'/>");
        // No template called "Nothing" exists; the prefetch must skip it, leaving one entry.
        PrefetchTemplates(templates, {"Nothing", "Spark"});
        spark = templates.at("Spark");
    }

    TemplateDictionary templates;
    SceneNode* spark = nullptr;
    SceneNodePool pool;
};

TEST_F(SceneNodePoolTest, HandsOutTheLastReturnedInstanceThatStillExists) {
    EXPECT_EQ(templates.size(), 1);
    const Ptr<Scene> level = Scenes::Create("level");
    Scenes::SetActive(level);
    pool.Prefetch(spark, 1);
    const Handle<SceneNode> first = &pool.Get(spark);
    // One instance was prefetched, so from here on the pool must create more on demand.
    const Handle<SceneNode> second = &pool.Get(spark);
    const Handle<SceneNode> third = &pool.Get(spark);
    EXPECT_TRUE(first->activeInHierarchy() && second->activeInHierarchy());

    for (SceneNode* instance : {first, second, third}) pool.Return(instance);
    EXPECT_FALSE(second->activeSelf());
    // The third was returned last and would come out next. Destroyed, it is passed over, giving
    // the second and then the first, which also outlive the scene that was active when they were
    // made.
    Destroy(third);
    Scenes::Unload(level);
    Step();
    EXPECT_EQ(&pool.Get(spark), second.get());
    EXPECT_EQ(&pool.Get(spark), first.get());
}

TEST_F(SceneNodePoolTest, AnInstanceThatComesBackAfterADrainIsDestroyedButAForeignOneIsRefused) {
    const Handle<SceneNode> late = &pool.Get(spark);
    const Handle<SceneNode> idle = &pool.Get(spark);
    pool.Return(idle);
    pool.Drain();
    pool.Drain();
    Step();
    EXPECT_TRUE(late && !idle);

    pool.Return(late);
    const Handle<SceneNode> foreign = &Spawn("Spark");
    EXPECT_THROW(pool.Return(foreign), InvalidOperationException);
    pool.Dispose();
    // After Dispose the pool no longer refuses a foreign node but destroys it.
    pool.Return(foreign);
    Step();
    EXPECT_FALSE(late || foreign);
}

}  // namespace
}  // namespace Tav::Kel
