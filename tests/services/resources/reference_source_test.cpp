/*
 * Builds the game's reference data from inline asset XML and checks that presets are filled in
 * correctly and that mistakes are reported with file and line.
 */
#include "services/resources/reference_source.h"

#include "content/combat/vehicles.h"
#include "support/engine/engine_test.h"
#include "support/services/game_reference.h"

namespace Tav {
namespace {

using ReferenceSourceTest = Testing::EngineTest;

TEST_F(ReferenceSourceTest, RecordsComeThroughPresetsWithTheirTextIntact) {
    // The Include's key replaces $key, so the id becomes id_cart. The escaped bracket, ampersand
    // and quotes must arrive in the name as plain characters.
    AddAssets(
        R"(<Preset name="Cart"><Params key=""/><VehicleRef id="id_$key" locName="&lt;$key &amp; &quot;co&quot;"/></Preset>
                 <Records name="extra"><Include use="Cart" key="cart"/></Records>)");
    const Ptr<IReference> reference = Testing::LoadGameReference();
    EXPECT_EQ(reference->Get<Kel::VehicleRef>(EntityRefId("id_cart"))->locName, "<cart & \"co\"");
}

TEST_F(ReferenceSourceTest, SlipsFailWithTheirPlace) {
    // In turn: an unknown element, an unknown attribute, a missing id, and one id shared by two
    // record types.
    for (const std::string records : {"<VehicelRef id='a'/>", "<VehicleRef id='a' sped='1'/>",
                                      "<VehicleRef/>", "<CardRef id='a'/><PetRef id='a'/>"}) {
        // A fresh engine keeps the previous slip's records out of this build.
        Start();
        AddAssets("<Records name='extra'>" + records + "</Records>");
        EXPECT_THAT(BuildReferenceXml, testing::ThrowsMessage<Exception>(testing::HasSubstr("inline.xml:1")))
            << records;
    }
}

}  // namespace
}  // namespace Tav
