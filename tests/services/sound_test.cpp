/*
 * Plays effects through the sound manager into a loopback output, so that tests can measure the
 * mixed samples as well as look at the pooled audio sources. Most tests call Configure first,
 * which registers generated tones, adds a configuration and starts the manager; Play and Source
 * then need the effects named there. Time moves on only through Step, Advance and the like, so the
 * expected volumes follow from the seconds a test has let pass. An instance and its source are
 * checked separately, because a source can go on sounding after its instance has stopped.
 */
#include <numbers>

#include "engine/audio/audio_system.h"
#include "engine/scene/transform.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "runtime/base/text.h"
#include "services/sound/internals/ducking.h"
#include "services/sound/music_player.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

/// Makes a clip of its name: "440x2" is two seconds of 440 Hz.
Ptr<Asset> MakeTone(const std::string& name) {
    constexpr int kRate = 44100;
    float hertz = 0;
    float seconds = 0;
    // A name without both numbers, such as "gone", counts as a clip that does not exist.
    if (std::sscanf(name.c_str(), "%fx%f", &hertz, &seconds) != 2) return nullptr;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sine with a peak of 0.25 has a root mean square of about 0.18, well above the 0.05
        // that the tests take for audible.
        samples[i] = 0.25f * static_cast<float>(
                                 std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
    }
    return Make<AudioClip>(std::move(samples), 1, kRate);
}

class SoundTest : public Testing::EngineTest {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the choice is in place before
    // any setup step.
    SoundTest() { options.audio = AudioOutput::Loopback; }

    /// Effects are written `<Effect name="a" tone="440x2" .../>`.
    void Configure(const std::string& effects, const std::string& ducking = R"(enabled="false")") {
        Resources::RegisterPathLoader<AudioClip>(MakeTone);
        // The preset supplies what the effects leave out: a tone of two seconds at 440 Hz, the tag
        // "sound", and no spatial blend, so that distance does not change the loudness.
        std::string xml = R"(<Assets><Preset name="Effect" tags="sound" sound3DSettings.spatialBlend="0">
            <Params tone="440x2"/><clip clips="Resources/${tone}.ogg"/></Preset>
            <SoundManagerConfigurationData name="Config" effectsFolder="Test"><globalDuckingSettings )" +
                          ducking + "/></SoundManagerConfigurationData>" + effects + "</Assets>";
        // Spells out the shorthand. Each effect then draws on the preset above, and its own
        // attributes, such as tone, take the place of the defaults.
        xml = ReplaceAll(ReplaceAll(xml, "<Effect ", R"(<SampleEffectConfiguration use="Effect" )"),
                         "</Effect>", "</SampleEffectConfiguration>");
        // The library has to be there before Init, which looks for its configuration in it under
        // Test/Config.
        Resources::AddLibrary("Test/sounds.xml", xml);
        SoundManager::Init("Assets/Resources/Test/Config.asset");
        sound = SoundManager::Instance();
        Step();
    }

    // Needs the name of a configured effect, since an unknown one gives a null instance. The play
    // itself may be refused, so callers that care ask isPlaying afterwards.
    Ptr<ISoundEffectInstance> Play(const std::string& id) {
        Ptr<ISoundEffectInstance> instance = sound->GetEffectInstance(id);
        instance->Play();
        return instance;
    }

    // The pool is the effect's own name, or "_Default" for the shared one, and the index picks a
    // source within it. The node is looked up on each call, so a pool that was freed and built
    // again is found too.
    static AudioSource& Source(const std::string& pool, int index = 0) {
        return *Require(Scenes::FindNode("ZZZ_SoundManagerPools/" + pool))
                    .GetChild(index)
                    .GetComponent<AudioSource>();
    }

    /// Of what the loudspeakers would give, a moment from now.
    float Loudness() {
        // Volumes set by tag reach the sources with a later frame, so frames must pass before
        // anything is measured.
        Step(2);
        // This first block is thrown away to keep the changeover out of the measurement; the root
        // mean square is taken of the second block alone.
        GetModule<AudioSystem>().RenderSamples(0.05f);
        const std::vector<float> samples = GetModule<AudioSystem>().RenderSamples(0.05f);
        float sum = 0;
        for (const float sample : samples) sum += sample * sample;
        return std::sqrt(sum / static_cast<float>(samples.size()));
    }

    Ptr<ISoundManager> sound;
};

TEST(SoundConfigurationTest, AssetPathsBecomeResourcePaths) {
    // Without a Resources folder, or with nothing after it, there is no resource path. Only the
    // first such folder is cut off, and only the last extension.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Assets/Resources/Conf/Config.asset", "Conf/Config"},
        {"Resources/a/Resources/b.c.ogg", "a/Resources/b.c"},
        {"Assets/Sounds/b.ogg", std::nullopt},
        {"Resources", std::nullopt},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ResourceLoader::GetResourcePathFromAssetPath(path), expected);
    // Tags are trimmed before they are compared, so " sound " and "sound" are one, and the empty
    // tag is dropped.
    EXPECT_THAT(TagSet({" sound ", "sound", ""}).items(), ElementsAre("sound"));
}

TEST_F(SoundTest, EverySoundOfTheGameIsHeardAndTheSwitchesSilenceIt) {
    SoundManager::Init();
    sound = SoundManager::Instance();
    for (const AssetEntry& file : Resources::List("Sounds")) {
        if (file.kind != ".ogg") continue;
        const std::string id = std::filesystem::path(file.path).filename();
        const Ptr<ISoundEffectInstance> instance = sound->GetEffectInstance(id);
        ASSERT_NE(instance, nullptr) << id;
        instance->Play();
        EXPECT_TRUE(instance->isPlaying()) << id;
        // The name decides what is expected: a clip ending in _music loops and carries the music
        // tag, any other plays once as a sound.
        EXPECT_EQ(instance->loop(), id.ends_with("_music")) << id;
        EXPECT_THAT(instance->tags(), ElementsAre(instance->loop() ? "music" : "sound")) << id;
    }
    EXPECT_GT(Loudness(), 0.05f);
    sound->SetVolume(0);
    EXPECT_LT(Loudness(), 0.001f);
}

TEST_F(SoundTest, TagVolumesMultiplyFromTheNextFrame) {
    Configure(R"(<Effect name="a" volume="0.8"/>)");
    const auto instance = Play("a");
    const float full = Loudness();
    EXPECT_GT(full, 0.05f);

    sound->SetVolume(0.5f, "sound");
    // The source still has its old volume, because a tag volume is applied with the next frame.
    // The frames inside Loudness then bring it to half.
    EXPECT_FLOAT_EQ(Source("a").volume, 0.8f);
    EXPECT_THAT(Loudness() / full, FloatNear(0.5f, 0.02f));

    sound->SetVolume(0.25f, "music");
    // Changes to the instance itself reach the source without a frame. With both tags the factors
    // multiply: 0.4 * 0.5 * 0.25 = 0.05. The following 1.7 is clamped to 1.
    instance->AddTag(" music ");
    instance->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Source("a").volume, 0.4f * 0.5f * 0.25f);
    sound->SetVolume(1.7f, "music");
    EXPECT_EQ(sound->GetVolume("music"), 1);
}

TEST_F(SoundTest, WhatIsMissingIsSilentButWrongTagsAndPoolsThrow) {
    // One effect names a clip that MakeTone cannot make, the other a shared pool that is not
    // configured. Neither stops Init: the first is simply silent, and the second fails when the
    // effect is asked for.
    Configure(R"(<Effect name="mute" tone="gone"/>
        <Effect name="lost" concurrencySettings.useUniquePool="false" concurrencySettings.sharedPoolID="X"/>)");
    EXPECT_EQ(sound->GetEffect(""), nullptr);
    EXPECT_EQ(sound->GetEffectInstance("unknown"), nullptr);
    EXPECT_FALSE(Play("mute")->isPlaying());
    // Unlike the manager, the factory answers an unknown name with an object that can be played to
    // no effect.
    UISoundFactoryImplementation(sound).Create("unknown")->Play();
    EXPECT_THAT([&] { sound->SetVolume(0, "voice"); },
                testing::ThrowsMessage<KeyNotFoundException>(
                    testing::StrEq("SoundManager config does not contain \"voice\" tag.")));
    EXPECT_THAT([&] { sound->GetEffect("lost"); },
                testing::ThrowsMessage<Exception>(testing::StrEq("Shared Pool X does not exist")));
    EXPECT_THROW(SoundManager::Init("Assets/Resources/Nothing.asset"), AssetException);
}

TEST_F(SoundTest, FullPoolsStealInRingOrderOrRefuse) {
    Configure(R"(<Effect name="steals" concurrencySettings.uniquePoolSize="2"/>
        <Effect name="refuses" tone="440x0.2" concurrencySettings.isInterruptable="false"/>)");
    const auto first = Play("steals");
    const auto second = Play("steals");
    const auto third = Play("steals");
    EXPECT_FALSE(first->isPlaying());
    // The third play has taken over the first one's source, so stopping the first instance now
    // must not silence the third.
    first->Stop();
    EXPECT_TRUE(second->isPlaying() && third->isPlaying());

    Play("refuses");
    EXPECT_FALSE(Play("refuses")->isPlaying());
    // The tone lasts 0.2 s, so after one second the source would be free if the pause did not hold
    // it. Once resumed, 0.3 s is enough for the tone to run out and the next play to be accepted.
    sound->PauseSoundSystem(0);
    Advance(1);
    EXPECT_FALSE(Play("refuses")->isPlaying()) << "a paused source is in use";
    sound->ResumeSoundSystem(0);
    Advance(0.3);
    EXPECT_TRUE(Play("refuses")->isPlaying());
}

TEST_F(SoundTest, IntervalAndProbabilityRefusePlays) {
    Configure(
        R"(<Effect name="spaced" timingSettings.minInterval="0.2"/><Effect name="never" playProbability="0"/>)");
    EXPECT_TRUE(Play("spaced")->isPlaying());
    Advance(0.1);
    EXPECT_FALSE(Play("spaced")->isPlaying());
    // This makes 0.25 s since the accepted play but 0.15 s since the refused one. The play passes
    // the interval of 0.2 s because a refusal does not start it anew.
    Advance(0.15);
    EXPECT_TRUE(Play("spaced")->isPlaying());
    EXPECT_FALSE(Play("never")->isPlaying());
}

TEST_F(SoundTest, ASharedSourceForgetsTheLoopAndFiltersOfItsLastEffect) {
    Configure(R"(<Effect name="engine" loop="true" concurrencySettings.useUniquePool="false">
            <filters><HighPassFilterConfiguration/></filters></Effect>
        <Effect name="shot" tone="440x0.2" concurrencySettings.useUniquePool="false"/>)");
    // Both effects use the single default pool, so the shot inherits the very source on which the
    // engine was looping through a filter. The 0.3 s at the end outlast its 0.2 s tone, which
    // shows that the loop is off as well.
    Play("engine");
    EXPECT_NE(Source("_Default").GetComponent<AudioFilter>(), nullptr);
    sound->GetEffect("shot")->Play({1, 2, 3});
    EXPECT_EQ(Source("_Default").GetComponent<AudioFilter>(), nullptr);
    EXPECT_EQ(Source("_Default").transform().position(), Vector3(1, 2, 3));
    Advance(0.3);
    EXPECT_FALSE(Source("_Default").isPlaying());
}

TEST_F(SoundTest, FadesAreLinearInRealTime) {
    Configure(
        R"(<Effect name="a" loop="true" timingSettings.fadeInTime="1" timingSettings.fadeOutTime="0.5"/>)");
    // With the time scale at zero, a fade that ran on game time would stand still.
    Time::SetTimeScale(0);
    const auto instance = Play("a");
    Advance(0.25);
    EXPECT_THAT(Source("a").volume, FloatNear(0.25f, 0.02f));
    Advance(1);
    // The instance counts as stopped at once, while its source fades out: 0.25 s of 0.5 s leaves
    // half the volume. The tolerance is doubled because this fade is twice as steep, so an error
    // of one frame weighs twice as much.
    instance->Stop();
    EXPECT_FALSE(instance->isPlaying());
    Advance(0.25);
    EXPECT_THAT(Source("a").volume, FloatNear(0.5f, 0.04f));
    Advance(0.3);
    EXPECT_FALSE(Source("a").isPlaying());
}

TEST_F(SoundTest, ATailEndsALoopAndRandomClipsFollowEachOther) {
    Configure(R"(<Effect name="a" loop="true" loopType="RandomClip">
        <clip clips="Resources/300x0.1.ogg, Resources/400x0.2.ogg" isRandom="true" tail="Resources/500x0.5.ogg"/></Effect>)");
    const auto instance = Play("a");
    std::set<std::string> heard;
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        heard.insert(Source("a").clip->name);
    }
    EXPECT_THAT(heard, ElementsAre("300x0.1", "400x0.2"));

    // The loop may be between two clips just now, and the stop is meant to hit a clip that is
    // playing.
    RunUntil([&] { return instance->isPlaying(); });
    instance->Stop();
    // The clips last at most 0.2 s. Even if the tail waits for the current one to end, it is
    // sounding after 0.4 s, and its 0.5 s are over by 0.7 s.
    Advance(0.4);
    EXPECT_EQ(Source("a").clip->name, "500x0.5");
    EXPECT_TRUE(Source("a").isPlaying() && !instance->isPlaying());
    Advance(0.3);
    EXPECT_FALSE(Source("a").isPlaying());
}

TEST_F(SoundTest, PausesGoByTagAndResumeWhereTheyLeftOff) {
    Configure(R"(<Effect name="both" tone="440x5" tags="sound, music"/><Effect name="plain" tone="440x5"/>)");
    const auto both = Play("both");
    const auto plain = Play("plain");
    sound->PauseSoundSystem("music", 1);
    Advance(0.3);
    // The pause is still fading when the resume comes, 0.3 s into its one second, and must not
    // take hold later.
    sound->ResumeSoundSystem("music", 0.1f);
    Advance(1);
    EXPECT_TRUE(both->isPlaying()) << "the pause was called off";

    sound->PauseSoundSystem(0.1f);
    Advance(1);
    EXPECT_LT(Loudness(), 0.001f);
    // An effect with two tags stays paused until both are resumed, so this brings back just the
    // plain one.
    sound->ResumeSoundSystem("sound", 0);
    EXPECT_TRUE(plain->isPlaying() && !both->isPlaying());
    sound->ResumeSoundSystem("music", 0);
    // It played for 0.3 s, then 1 s, then the 0.1 s of the pause's fade. The second spent paused
    // does not count.
    EXPECT_THAT(Source("both").time(), FloatNear(1.4f, 0.05f));
}

TEST_F(SoundTest, ResumingBringsBackNeitherAStoppedSoundNorOneThatRanOut) {
    Configure(R"(<Effect name="engine" loop="true" timingSettings.fadeOutTime="1"/>
        <Effect name="click" tone="440x0.2"/>)");
    Play("engine")->Stop();
    Play("click");
    // When the pause begins, the engine is in its fade-out and the click has 0.2 s left. Both end
    // while the system is pausing, so resuming finds nothing to bring back.
    sound->PauseSoundSystem(0.5f);
    Advance(2);
    sound->ResumeSoundSystem(0.5f);
    EXPECT_FALSE(Source("engine").isPlaying());
    EXPECT_FALSE(Source("click").isPlaying());
}

TEST_F(SoundTest, ASenderInstanceLowersTheOthersUntilAfterItsEnd) {
    Configure(R"(<Effect name="bed" loop="true"/>
        <Effect name="steady" loop="true" volume="0" duckingSettings.duckingEffect="Disabled"/>
        <Effect name="jingle" tone="440x3" volume="0" duckingSettings.duckingEffect="Sender"/>)",
              R"(enabled="true" fadeInTime="1" fadeOutTime="2" fadeOutDelay="0.5")");
    Play("bed");
    const float full = Loudness();
    // Played through the effect instead of an instance, a sender leaves the others alone.
    sound->GetEffect("jingle")->Play();
    Advance(0.5);
    EXPECT_EQ(Source("bed").volume, 1) << "a one-shot play does not duck";

    Play("jingle");
    // Half of the one-second fade takes the bed halfway from 1 to its lowered volume of 0.5, which
    // is 0.75.
    Advance(0.5);
    EXPECT_THAT(Source("bed").volume, FloatNear(0.75f, 0.03f));
    // At 3.3 s the jingle of 3 s has ended, but the delay of 0.5 s still keeps the bed down. The
    // jingle has volume 0, so the bed is all that is measured.
    Advance(2.8);
    EXPECT_THAT(Loudness() / full, FloatNear(0.5f, 0.02f));
    Play("steady")->SetVolume(1);
    EXPECT_EQ(Source("steady").volume, 1);
    // Now at about 4.5 s, one second into the two-second return that began at 3.5 s: halfway back,
    // 0.75. Another 1.2 s takes it past the end at 5.5 s.
    Advance(1.2);
    EXPECT_THAT(Source("bed").volume, FloatNear(0.75f, 0.04f));
    Advance(1.2);
    EXPECT_EQ(Source("bed").volume, 1);
}

TEST_F(SoundTest, AnUnevenFrameDoesNotCarryAFadePastItsTarget) {
    FadeValue fade(0.5f);
    fade.Fade(1, 1);
    engine().Step(0.999);
    EXPECT_EQ(fade.value(), 1);
}

TEST_F(SoundTest, FiltersTakeOutWhatTheyShouldAndFollowTheDistance) {
    Configure(R"(<Effect name="plain" tone="4000x2"/>
        <Effect name="low" tone="4000x2"><filters><LowPassFilterConfiguration freq.valueConstant="300"/></filters></Effect>
        <Effect name="high" tone="100x2"><filters><HighPassFilterConfiguration/></filters></Effect>
        <Effect name="far" loop="true"><filters>
            <LowPassFilterConfiguration freq.isConstant="false" freq.valueCurve="0: 9000, 10: 1000"/></filters></Effect>)");
    const auto loudnessOf = [&](const char* id) {
        const auto instance = Play(id);
        const float loudness = Loudness();
        // Stopped before the next effect is played, so that each measurement holds one sound.
        instance->Stop();
        return loudness;
    };
    const float plain = loudnessOf("plain");
    EXPECT_LT(loudnessOf("low"), plain / 10);
    EXPECT_LT(loudnessOf("high"), plain / 10);

    const auto far = Play("far");
    const AudioFilter& filter = *Source("far").GetComponent<AudioFilter>();
    far->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(filter.cutoffFrequency, 9000) << "there is no listener";
    SceneNode::Create().AddComponent<AudioListener>();
    Step();
    // At a distance of 5 the curve is halfway between 9000 and 1000. Without a listener the value
    // for distance 0 was used.
    EXPECT_EQ(filter.cutoffFrequency, 5000);
    sound->PauseSoundSystem(0);
    // A paused sound keeps its cutoff even though it moves; resuming brings it up to date at once,
    // without waiting for a frame.
    far->SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(filter.cutoffFrequency, 5000);
    sound->ResumeSoundSystem(0);
    EXPECT_EQ(filter.cutoffFrequency, 1000);
}

TEST_F(SoundTest, ADelayedSoundStartsWithoutAnOwnerButNotInTheBackgroundOrAfterAStop) {
    Configure(R"(<Effect name="late" timingSettings.delayBeforePlay="0.5"/>)");
    // Stopping during the delay must also cancel the start that is still to come.
    Play("late")->Stop();
    Advance(1);
    EXPECT_FALSE(Source("late").isPlaying());

    sound->GetEffect("late")->Play();
    Application::InjectPause(true);
    // Three seconds in the background do not count towards the delay of 0.5 s. Afterwards 0.4 s is
    // too little, and 0.55 s is enough.
    Advance(3);
    Application::InjectPause(false);
    Advance(0.4);
    EXPECT_FALSE(Source("late").isPlaying());
    Advance(0.15);
    EXPECT_TRUE(Source("late").isPlaying());
}

TEST_F(SoundTest, FinishedInstancesAreNotHoarded) {
    Configure(R"(<Effect name="click"/>)");
    // The only strong reference here ends with this statement, so the weak one expires unless the
    // manager holds on to the instance. The sound itself plays on after Dispose.
    const WeakPtr<ISoundEffectInstance> played = [&] {
        const auto instance = Play("click");
        instance->Dispose();
        return instance;
    }();
    Step();
    EXPECT_TRUE(played.expired());
    EXPECT_TRUE(Source("click").isPlaying());
}

TEST_F(SoundTest, ReplacingTheSceneFreesTheEffectsThatNobodyHolds) {
    Configure(R"(<Effect name="held"/><Effect name="dropped"/>)");
    const auto held = Play("held");
    Play("dropped");
    const Ptr<Scene> first = Scenes::active();
    // Unloading an extra scene is no replacement, so the unheld effect keeps its source. It goes
    // when the first scene gives way to another, and is built again when next played.
    Scenes::Unload(Scenes::Create("Added"));
    Step(2);
    EXPECT_TRUE(Source("dropped").isPlaying());

    Scenes::Create("Next");
    Scenes::Unload(first);
    Step(2);
    EXPECT_EQ(Scenes::FindNode("ZZZ_SoundManagerPools/dropped"), nullptr);
    EXPECT_TRUE(held->isPlaying());
    Play("dropped");
    EXPECT_TRUE(Source("dropped").isPlaying());

    SoundManager::Shutdown();
    EXPECT_FALSE(SoundManager::IsActive());
    EXPECT_THAT(Scenes::allRootNodes(), testing::IsEmpty());
    // An instance may outlive the manager; playing it then does nothing.
    held->Play();
    EXPECT_FALSE(held->isPlaying());
}

TEST_F(SoundTest, MusicPlayersShareOneTrack) {
    Configure(R"(<Effect name="menu" loop="true"/><Effect name="match" loop="true"/>)");
    // This player is gone after the statement, yet the track goes on. A second player asking for
    // the same name without a restart leaves it where it is, and an unknown name does not
    // interrupt it.
    Make<MusicPlayerImplementation>(sound)->Play("menu", false);
    Advance(0.5);
    MusicPlayerImplementation player(sound);
    player.Play("menu", false);
    player.Play("unknown", false);
    EXPECT_GT(Source("menu").time(), 0.4f);
    player.Play("menu", true);
    EXPECT_TRUE(Source("menu").isPlaying() && Source("menu").time() == 0);

    player.Play("match", false);
    EXPECT_TRUE(Source("match").isPlaying() && !Source("menu").isPlaying());
    player.Stop();
    EXPECT_FALSE(Source("match").isPlaying());
    // After a stop the same name has to start again, not be taken for the track already playing.
    player.Play("match", false);
    EXPECT_TRUE(Source("match").isPlaying());
}

TEST_F(SoundTest, AUISoundOverlapsItselfAndStopsOnlyItsLastPlay) {
    Configure(R"(<Effect name="click" concurrencySettings.uniquePoolSize="2"/>)");
    const Ptr<IUISound> click = UISoundFactoryImplementation(sound).Create("click");
    click->Play();
    click->Play();
    click->Stop();
    // The two plays took separate sources, and Stop reaches the second alone.
    EXPECT_TRUE(Source("click", 0).isPlaying() && !Source("click", 1).isPlaying());
}

}  // namespace
}  // namespace Tav
