/*
 * Drives the collection that renders vehicle and chest models into textures for the user
 * interface. The tests create models from a small template, drag and release them, and check the
 * picture, the heading and the rotation state. They also follow the resources: models occupy
 * slots, and the shared light and the textures must go when the last model has gone.
 */
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "engine/animation/animator.h"
#include "engine/canvas/widgets/image.h"
#include "engine/graphics/light.h"
#include "engine/scene/scene.h"
#include "rendering/model_viewer/model_ui_collection.h"
#include "rendering/model_viewer/model_uis.h"
#include "services/resources/game_texture.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

class ModelViewerTest : public RenderingTest {
protected:
    void SetUp() override {
        RenderingTest::SetUp();
        // The template carries an Animator because the helper below finds the models in the scene
        // by that component.
        AddAssets(R"(<Template name="Toy"><Animator/>
                       <MeshRenderer name="Body"><mesh color="#e44"><Box on="0 0 0" size="1.5 0.6 2.2"/><Box on="0 0.6 -0.2" size="0.8 0.5 1"/></mesh></MeshRenderer>
                     </Template>)");
        vehicle.uiModel = "Assets/Resources/Toy.template";
        collection = Make<ModelUICollection>("Assets/Scripts/UI/Meta/Resources/BikeCollection.template");
    }

    void TearDown() override {
        // The collection is disposed before the base fixture tears down the environment in which
        // its models live.
        collection->Dispose();
        RenderingTest::TearDown();
    }

    static Transform& Model(int index = 0) { return Scenes::FindAll<Animator>().at(index)->transform(); }
    // Euler angles may come back as 310 where -50 is meant. Taking the difference from zero brings
    // the heading into the range around zero.
    static float Heading() { return Mathf::DeltaAngle(0, Model().localEulerAngles().y); }

    Kel::VehicleRef vehicle;
    Ptr<ModelUICollection> collection;
};

TEST_F(ModelViewerTest, APreviewShowsOverTheScreenInItsOwnLightAndTurnsWhenDragged) {
    Build(
        R"(<Canvas name="Screen"><Image name="Back" size="2000 2000" color="blue"/><RawImage name="Preview" size="1080 1080"/></Canvas>)");
    const auto model = collection->CreateBikeUIModel(vehicle, "Rendering/VehiclePreview");
    Find<RawImage>().SetTexture(GetGameTexture(*model->modelRenderer())->texture);
    Look();
    EXPECT_GT(picture.At(90, 160).r, 150);
    EXPECT_THAT(picture.At(10, 235), LooksLike(Color::blue));

    const Screenshot front = picture;
    // Black ambient light and dense fog in the surrounding scene must not alter a single pixel of
    // the preview.
    SpawnXml(R"(<GlobalShaderSettings ambientLightColor="black"/><FogShaderSettings density="1"/>)");
    Look();
    EXPECT_EQ(DifferencesFrom(front), 0);

    // A drag without a preceding StartDrag has no effect.
    model->Drag(100);
    EXPECT_EQ(Heading(), 0);
    model->StartDrag();
    for (int i = 0; i < 5; ++i) {
        Step();
        model->Drag(100);
    }
    // Five drags of 100 turn the model by -50 degrees, which is 10 degrees per drag against the
    // sign of the movement.
    EXPECT_NEAR(Heading(), -50, 0.01f);
    Look();
    EXPECT_GT(DifferencesFrom(front), 1000);
}

TEST_F(ModelViewerTest, AReleasedModelCoastsIfItWasMovingAndThenReturnsToTheFront) {
    const auto model = Cast<VehicleModelUi>(collection->CreateBikeUIModel(vehicle, ""));
    // Both passes use the same model, so the first must end in Idle before the second begins.
    // Released 0.1 seconds after the last movement the model keeps rotating; after 0.3 seconds it
    // goes straight to Shaping.
    for (const bool isFlicked : {false, true}) {
        Step();
        model->StartDrag();
        model->Drag(-4);
        Advance(isFlicked ? 0.1 : 0.3);
        model->StopDrag();
        EXPECT_EQ(model->rotateState(), isFlicked ? RotateModelState::Rotating : RotateModelState::Shaping);
        Advance(1.2);
        EXPECT_NEAR(Heading(), isFlicked ? 42.5f : 100 / 60.0f, isFlicked ? 1 : 0.01f);
        Advance(3);
        EXPECT_NEAR(Heading(), 0, 0.1f);
        EXPECT_TRUE(RunUntil([&] { return model->rotateState() == RotateModelState::Idle; }, 9));
    }
}

TEST_F(ModelViewerTest, SlotsAreReusedAndTheLightsFollowTheModels) {
    EXPECT_EQ(Scenes::FindFirst<Light>(), nullptr);
    Kel::ChestRef chest;
    chest.uiModel = "Missing";
    EXPECT_THROW(collection->CreateChestUIModel(chest, ""), KeyNotFoundException);

    std::vector<Ptr<IModelUI>> models;
    for (int i = 0; i < 3; ++i) models.push_back(collection->CreateBikeUIModel(vehicle, ""));
    EXPECT_EQ(models[0]->modelRenderer()->GetTexture()->width(), 409);
    // Disposing the second vehicle frees its place, which the chest then takes at x = 200.
    models[1]->Dispose();
    chest.uiModel = "Toy";
    const auto opening = collection->CreateChestUIModel(chest, "");
    opening->StartOpening();
    EXPECT_EQ(Model(2).position().x, 200);
    EXPECT_TRUE(Model(2).GetComponent<Animator>()->GetBool("opening"));

    // Dropping the pointers releases the vehicles, but the open chest still needs the light. It
    // disappears only after the chest is disposed and a step has run.
    models.clear();
    Step();
    EXPECT_NE(Scenes::FindFirst<Light>(), nullptr);
    opening->Dispose();
    Step();
    EXPECT_EQ(Scenes::FindFirst<Light>(), nullptr);
    EXPECT_EQ(TextureCount(), 0);
}

}  // namespace
}  // namespace Tav::Testing
