/*
 * Runs the asset checker over small asset folders and compares its whole report with marks written
 * into the assets themselves. Write strips the marks, stores the files in a temporary folder and
 * turns each mark into a matcher for path, line and words. ExpectMarkedFaults then runs the
 * checker once and demands a one-to-one match, so a missing report fails a test just as an
 * unexpected one does. Files therefore have to be written before that call.
 */
#include "check_assets/asset_checker.h"

#include <gmock/gmock.h>

#include "runtime/base/format.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"
#include "support/runtime/temporary_folder.h"

namespace Tav::Kel {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;

/// A line that ends in "!! words" must be reported with those words, and no other line at all.
class AssetCheckerTest : public testing::Test {
protected:
    // These files carry no marks, so a report about them fails whichever test is running. They
    // supply the sound configuration, the locale map and the strings that the records below refer
    // to.
    void SetUp() override {
        Write("Conf/SoundManager/config.xml",
              R"(<Assets><SoundManagerConfigurationData name="Config" effectsFolder="Sounds"/></Assets>)");
        Write("Localization/map.xml", R"(<Assets>
            <LocaleMap name="LocaleMap"><localeMap><Pair locale="en" file="en"/></localeMap></LocaleMap>
          </Assets>)");
        // The strings cover the accepted forms: doubled braces as plain text, a named placeholder
        // with a format, and numbered ones with a width. 'plain' and 'two' are also used as names
        // by the records test.
        Write("Localization/en/fine.xml", R"(<Strings>
            <S id="plain">Plain {{text}}</S> <S id="named">{count:N0} of {total}</S> <S id="two">{0} and {1,4}</S>
          </Strings>)");
    }

    // Takes at most one mark from a line, and everything after it up to the line's end belongs to
    // the expected words, so nothing else may follow a mark. Expectations add up over several
    // calls within a test.
    void Write(const std::string& path, std::string_view content) {
        std::vector<std::string> lines = Split(content, '\n');
        for (size_t i = 0; i < lines.size(); ++i) {
            if (const size_t mark = lines[i].find("!! "); mark != std::string::npos) {
                expected_.push_back(AllOf(ContainsRegex(Format("^[^:]*{0}:{1}: ", path, i + 1)),
                                          HasSubstr(lines[i].substr(mark + 3))));
                // The mark is cut off but the line stays, so the line numbers in the stored file
                // still agree with those in the expectations.
                lines[i].resize(mark);
            }
        }
        const std::filesystem::path file = folder_ / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        WriteAllText(file, Join("\n", lines));
    }

    void ExpectMarkedFaults() {
        // The second folder lies beside the assets and not among them, which keeps it out of the
        // checked tree.
        EXPECT_THAT(CheckAssets({folder_ / "assets"}, folder_ / "scratch"),
                    testing::UnorderedElementsAreArray(expected_));
    }

private:
    Testing::TemporaryFolder folder_;
    // Filled by Write and fresh for each test, since the framework builds a new fixture object
    // every time.
    std::vector<testing::Matcher<std::string>> expected_;
};

TEST_F(AssetCheckerTest, FindsFaultsInRecords) {
    // A few cases show finer rules. The fault of 'm2' is expected on the line of its attribute,
    // not where the element opens. The list "sc=1, hc=2" is not trimmed, so the second id is ' hc'
    // with its space. 'arena' may name 't1' although that record comes later, and 'hc' can be
    // referred to despite its own unknown member. 'two' is refused as a name because it has
    // placeholders.
    Write("Reference/records.xml", R"(<Assets><Records name="all">
        <CurrencyRef id="sc" locName="plain"/>
        <CurrencyRef id="sc"/>                                   !! 'sc' is taken
        <MoneyRef id="money"/>                                   !! 'MoneyRef' is not a class
        <CurrencyRef id="hc" colour="red"/>                      !! no member 'colour'
        <CurrencyRef id="a" locName="unsaid"/>                   !! no string 'unsaid'
        <CurrencyRef id="b" icon="Icons/unseen"/>                !! no sprite 'Icons/unseen'
        <MissionRef id="m1" rewardsWin="sc=1,hc=2" index="x"/>   !! index="x"
        <MissionRef id="m2"
                    trackRef="nowhere"/>                         !! nowhere
        <MissionRef id="m3" trackRef="sc"/>                      !! trackRef="sc"
        <MissionRef id="m4" rewardsWin="sc=1, hc=2"/>            !! no record ' hc'
        <MissionRef id="m5" flowTemplate="Missions/None"/>       !! no template 'Missions/None'
        <ArenaRef id="arena" track="t1,t9"/>                     !! no record 't9'
        <TrackRef id="t1" ldSceneName="void"/>                   !! no scene 'void'
        <TrackRef id="t2" locName="two"/>                        !! placeholders of 'two'
        <VehicleRef id="v" equipSoundId="unheard"/>              !! no sound 'unheard'
        <DummyEffectRef id="puff" vfxName="id_vfx_puff"/>        !! no visual effect
        <SpawnUnitActionRef id="spawn" unitAssetName="Nobody"/>  !! no unit 'units/Nobody'
      </Records></Assets>)");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsValuesThatSpoilAGame) {
    // The values here can be read and the ids exist; it is their meaning that is wrong. 'fast' has
    // a speed of 3 above its maxSpeed of 2, 'dear' has both a price and an unlock level, and the
    // reward of 'rich' names a real record that is a vehicle instead of a currency.
    Write("Reference/records.xml", R"(<Assets><Records name="all">
        <InitialRef id="start"/> <CurrencyRef id="sc"/>
        <StraightProjectileMoverRef id="still" maxDistance="5"/>               !! speed must be above 0
        <VehicleRef id="fast" radius="1" speed="3" maxSpeed="2"/>              !! between minSpeed and maxSpeed
        <VehicleRef id="dear" radius="1" price="sc=5" unlockLvl="3"/>          !! never both
        <MissionRef id="empty" missionType="Campaign" statsCoeff="1"/>         !! won at once
        <MissionRef id="rich" missionType="Arc" statsCoeff="1"
                    rewardsWin="sc=1,dear=1"/>                                 !! 'dear' is no currency
        <RegionRef id="bare" missions="" milestones=""/>                       !! needs a milestone
      </Records></Assets>)");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsEffectsThatCannotBeResolved) {
    // Whether an effect fits depends on how it is reached. 'shot' triggers 'pull' at a point, and
    // 'pull' shares the tag "t" with 'armed', so 'armed' is faulted for 'hurt'; 'other' has the
    // same effect under the tag "u" and passes. Through 'both', the fault of 'puff' is expected at
    // the set and not at 'shot'. 'nurse' may cast 'hurt' because its target is the caster, while
    // 'gunner' may not.
    Write("Reference/effects.xml", R"(<Assets><Records name="all">
        <StraightProjectileMoverRef id="fly"/> <DamageEffectRef id="hurt"/> <DummyEffectRef id="puff"/>
        <ExplosionEffectRef id="boom"/> <MineEffectRef id="mine"/> <TriggerEffectRef id="pull" tag="t"/>
        <LaunchProjectileEffectRef id="fine" moverRef="fly" onHitEffectRef="boom" onMissEffectRef="boom"/>
        <LaunchProjectileEffectRef id="still"/>                        !! straight or an arc mover
        <LaunchProjectileEffectRef id="shot" moverRef="fly" onCompleteEffectRef="pull"
                                   onMissEffectRef="hurt"              !! 'hurt' cannot be applied at a point
                                   onHitPostEffectRef="mine"           !! 'mine' cannot be applied on a unit
                                   onHitEffectRef="both"/>
        <SetEffectRef id="both" effectRefs="hurt,puff"/>               !! 'puff' cannot be applied on a unit
        <TriggerableEffectRef id="armed" tag="t" effectRef="hurt"/>    !! 'hurt' cannot be applied at a point
        <TriggerableEffectRef id="other" tag="u" effectRef="hurt"/>
        <AreaEffectRef id="empty"/>                                    !! needs its effectRef
        <PeriodicEffectRef id="tick" effectRef="loop"/>
        <SetEffectRef id="loop" effectRefs="hurt,loop"/>               !! contains itself
        <PetRef id="nurse" castTarget="Caster" castEffectRef="hurt"/>
        <PetRef id="gunner" castEffectRef="hurt"/>                     !! cannot be applied at a point
      </Records>
      <UnitDataHolder name="Unit">
        <data vehicleRef="boom">                                       !! not VehicleRef
          <effects><Effect effectId="puff"/></effects>                 !! cannot be applied on a unit
        </data>
      </UnitDataHolder></Assets>)");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsFaultsInTemplatesAndTexts) {
    // Blank and Unused have the same body, yet only Unused is marked: Filled uses Blank and passes
    // a paint, whereas nothing uses Unused. Bindings are checked by name as well, so 'replay' and
    // 'hideReplay' pass while 'points' and 'isOdd' do not.
    Write("screens.xml", R"(<Assets>
        <Template name="A"><Gizmo/></Template>                         !! no component called Gizmo
        <Template name="B"><Image name="I" shade="red"/></Template>    !! shade
        <Template name="C"><Image sprite="unseen"/></Template>         !! unseen
        <Template name="GameResult">
          <ReflectiveView/>
          <Button name="Fine"><ButtonBind memberName="replay"/></Button>
          <Button name="Mute"><ButtonBind memberName="close" releaseSoundId="clack"/></Button>  !! no sound 'clack'
          <Text name="Score">
            <TextBind propertyName="points"/>                          !! points
          </Text>
          <Text name="Lost"><LocalizedTextBind id="unsaid"/></Text>    !! no string 'unsaid'
        </Template>
        <Template name="Skins/Wide">
          <ReflectiveView/>
          <Node name="Fine"><ActivityBind propertyName="hideReplay"/></Node>
          <Node name="Odd"><ActivityBind propertyName="isOdd"/></Node> !! isOdd
        </Template>
        <Template name="Blank"><Params paint=""/><Image color="$paint"/></Template>
        <Template name="Filled" use="Blank" paint="#fff"/>
        <Template name="Unused"><Params paint=""/><Image color="$paint"/></Template>  !! Color
        <SampleEffectConfiguration name="Sounds/hum">
          <clip clips="Assets/Resources/Sounds/hum.ogg"/>              !! no sound file
        </SampleEffectConfiguration>
      </Assets>)");
    Write("Localization/en/faulty.xml", R"(<Strings>
        <S id="open">{count of them</S>                                !! 'open' has a stray brace
      </Strings>)");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsShadersThatDoNotCompile) {
    // Shared by the three shaders below and free of faults, so that each report can only come from
    // the shader's own text or from fault.glsl.
    Write("shaders/common.glsl", R"(@vertex
        void main() { gl_Position = vec4(0.0); })");
    Write("shaders/fault.glsl", R"(
        float Half() { return unknownName; }                           !! unknownName)");
    Write("shaders/test.shader", R"(@shader Fine
#include "common.glsl"
@fragment
void main() { fragColor = vec4(1.0); }
@shader Direct
#include "common.glsl"
@fragment
void main() { fragColor = missing; }                                   !! shader 'Direct'
@shader Included
#include "common.glsl"
@fragment
#include "fault.glsl"
void main() { fragColor = vec4(Half()); })");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsARepeatedString) {
    // 'plain' is first defined in fine.xml by SetUp, so this shows that ids are compared across
    // the files of a locale. The blame falls on this file.
    Write("Localization/en/more.xml",
          R"(<Strings><S id="plain">Again</S></Strings> !! 'plain' is defined already)");
    ExpectMarkedFaults();
}

TEST_F(AssetCheckerTest, FindsARepeatedDefinition) {
    // Only the second definition is marked; the first must not be reported too.
    Write("twice.xml", R"(<Assets><Template name="Twin"/>
        <Template name="Twin"/></Assets>                               !! Twin)");
    ExpectMarkedFaults();
}

}  // namespace
}  // namespace Tav::Kel
