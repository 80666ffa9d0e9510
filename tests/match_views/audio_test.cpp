/*
 * Tests volume control, silence snapshots, and the components that play sounds from scene nodes
 * and animator states. Those components find the sound manager through a static match scope, so
 * OpenMatch must come before the sounds a test expects. A SoundLog stands in for the manager and
 * writes down plays, stops and, on request, lifetimes. The tests compare that log with exact,
 * ordered lists.
 */
#include "engine/resources/resources.h"
#include "foundation/di/container.h"
#include "match/scripting/flow_script_access.h"
#include "match_views/audio/audio_mixers_controller.h"
#include "match_views/audio/sound_components.h"
#include "support/engine/engine_test.h"
#include "support/match_views/shown_match.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

class MatchAudioTest : public Testing::EngineTest {
protected:
    MatchAudioTest() { ShownMatch::RegisterTypes(); }

    void TearDown() override {
        // The scope is static and would otherwise carry over into the next test.
        GamePlayContainerForFlowScriptAccess::SetDIScope(nullptr);
        EngineTest::TearDown();
    }

    void OpenMatch() {
        container.Scope("match");
        scope = container.OpenScope("match");
        // The sound manager goes in before the scope is published, so whoever finds the scope also
        // finds a manager in it.
        scope->SetContext<ISoundManager>(sounds);
        GamePlayContainerForFlowScriptAccess::SetDIScope(scope);
    }

    // Takes the lines and leaves the log empty, so each check sees just what happened since the
    // one before.
    std::vector<std::string> Heard() { return std::exchange(sounds->lines, {}); }

    Ptr<SoundLog> sounds = Make<SoundLog>();
    Container container;
    Ptr<IConfigurableScope> scope;
};

TEST_F(MatchAudioTest, VolumesAreClampedAndSetTheirOwnLevels) {
    AddAssets(R"(<AudioMixer name="Mixer" parameters="fx=0, tunes=0"/>
        <AudioMixersConfiguration name="Conf/SoundManager/AudioMixersConfiguration">
          <SoundVolumeMixerParams><Pair mixer="Mixer" paramName="fx"/></SoundVolumeMixerParams>
          <MusicVolumeMixerParams><Pair mixer="Mixer" paramName="tunes"/></MusicVolumeMixerParams>
        </AudioMixersConfiguration>)");
    const auto mixer = Resources::Load<AudioMixer>("Mixer");
    AudioMixersController mixers;
    mixers.SetMusicVolume(0.5f);
    // Volume 0 gives the floor of -80 decibels, and 1.5 is clamped to 1, which gives 0.
    for (const auto& [volume, decibels] : {std::pair(0.0f, -80.0f), {1.5f, 0}}) {
        mixers.SetSoundVolume(volume);
        EXPECT_EQ(mixer->GetFloat("fx"), decibels);
    }
    EXPECT_EQ(mixers.SoundVolume(), 1);
    // Music was set before the sound volume changed and has kept its level. Half volume lies
    // halfway between -80 and 0, at -40, and reading the field back returns 0.5.
    EXPECT_EQ(mixer->GetFloat("tunes"), -40);
    EXPECT_EQ(AudioMixersController::GetVolumeFromMixerField(*mixer, "tunes"), 0.5f);
}

TEST_F(MatchAudioTest, SilenceEndsWithItsComponent) {
    AddAssets(R"(<AudioMixer name="Mixer" parameters="all=0"/>
                 <AudioMixerSnapshot name="Quiet" mixer="Mixer" parameters="all=-80"/>
                 <AudioMixerSnapshot name="Normal" mixer="Mixer" parameters="all=0"/>)");
    const auto mixer = Resources::Load<AudioMixer>("Mixer");
    SceneNode& node = SpawnXml(
        "<SilenceAudioEffectController snapshotSilenceEnabled='Quiet' snapshotSilenceDisaled='Normal'/>");
    node.GetComponent<SilenceAudioEffectController>()->SetSilenceEffectState(true);
    Advance(0.3);
    EXPECT_EQ(mixer->GetFloat("all"), -80);
    // Nobody switches the effect off: the component itself has to go back to the normal snapshot
    // when it is destroyed. The waits of 0.3 seconds let the mixer's transitions finish.
    Destroy(&node);
    Advance(0.3);
    EXPECT_EQ(mixer->GetFloat("all"), 0);
}

TEST_F(MatchAudioTest, NodesSoundAsTheyAreSwitchedOnceAMatchIsOpen) {
    SceneNode& node = SpawnXml(R"(<PlaySoundOnObjectEnable name="A" effectId="in"/>
        <PlaySoundOnObjectEnable name="B" effectId="cut" forceStopOnDisable="true"/>
        <PlaySoundOnObjectEnable name="C" effectId="out" whenToPlay="onDisable"/>
        <PlaySoundOnObjectEnable name="D" effectId="hum" whenToPlay="loopWhenActive"/>)");
    // The node has been switched on and off before a match is open; neither may sound or fail. The
    // log checked below starts with the first switch after OpenMatch.
    node.SetActive(false);
    OpenMatch();
    node.SetActive(true);
    EXPECT_THAT(Heard(), ElementsAre("play in", "play cut", "play hum"));
    node.SetActive(false);
    // "in" is missing because it is not told to stop with its node. The looped "hum" stops without
    // being asked.
    EXPECT_THAT(Heard(), ElementsAre("stop cut", "play out", "stop hum"));

    // Turned on this late so that the lists above hold just plays and stops.
    sounds->logsLifetimes = true;
    Destroy(&node);
    Step();
    // The node is already inactive, so "out" does not play again. Sounds that can be stopped own
    // an instance, which is stopped and disposed; the two others dispose their effect.
    EXPECT_THAT(Heard(), ElementsAre("dispose effect in", "stop cut", "dispose instance cut",
                                     "dispose effect out", "stop hum", "dispose instance hum"));
}

TEST_F(MatchAudioTest, StatesSoundAsTheyAreEnteredAndLeft) {
    OpenMatch();
    AddAssets(R"(<AnimatorController name="Sounding">
        <Parameter name="level" value="0.25"/>
        <State name="on">
          <AnimatorStateAudioPlayer effectId="in" isVolumeControlled="true" volumeParamName="level"/>
          <AnimatorStateAudioPlayer effectId="cut" forceStopOnStateExit="true"/>
          <AnimatorStateAudioPlayer effectId="out" whenToPlay="onStateExit"/>
          <AnimatorStateAudioPlayer effectId="hum" whenToPlay="loopDuringState"/>
          <AnimatorStateAudioPlayer/>
          <To state="off" on="leave"/>
        </State>
        <State name="off"/>
      </AnimatorController>)");
    Animator& animator = *SpawnXml("<Animator controller='Sounding'/>").GetComponent<Animator>();
    Step();
    EXPECT_THAT(Heard(), ElementsAre("play in", "play cut", "play hum"));
    // The volume comes from the animator parameter "level", which the first player names.
    EXPECT_EQ(sounds->lastVolume, 0.25f);
    animator.SetTrigger("leave");
    Step();
    // The player without an effectId has stayed silent on entry and on exit alike.
    EXPECT_THAT(Heard(), ElementsAre("stop cut", "play out", "stop hum"));
}

TEST_F(MatchAudioTest, AStateSoundHasAnInstanceFromItsFirstCallbackAndReleasesItWithTheAnimator) {
    OpenMatch();
    sounds->logsLifetimes = true;
    AddAssets(R"(<AnimatorController name="Sounding">
        <State name="on">
          <AnimatorStateAudioPlayer effectId="in"/>
          <To state="off" on="leave"/>
        </State>
        <State name="off"><To state="on" on="back"/></State>
      </AnimatorController>)");
    Animator& animator = *SpawnXml("<Animator controller='Sounding'/>").GetComponent<Animator>();
    Step();
    // An instance is there before the state is entered, and entering replaces it with a fresh one
    // that is then played.
    EXPECT_THAT(Heard(), ElementsAre("spawn in", "dispose instance in", "spawn in", "play in"));
    animator.SetTrigger("leave");
    Step();
    animator.SetTrigger("back");
    Step();
    // The log covers leaving and coming back together. The sound is not stopped, as it has no
    // forced stop, but its old instance is disposed before a new one is spawned.
    EXPECT_THAT(Heard(), ElementsAre("dispose instance in", "spawn in", "play in"));

    Destroy(&animator.sceneNode());
    Step();
    // With the animator gone, the order is stop, then the instance, then the effect it came from.
    EXPECT_THAT(Heard(), ElementsAre("stop in", "dispose instance in", "dispose effect in"));
}

}  // namespace
}  // namespace Tav::Kel
