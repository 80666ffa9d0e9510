/*
 * Plays generated sine tones and measures the samples that the audio system renders to a loopback
 * output, so no sound device is needed. PlayTone starts a source on a new node; Listen runs a
 * frame, lets the mix settle and returns the peak of each channel. Loudness is mostly judged as a
 * ratio to an earlier peak of the same source, which keeps the expected numbers free of the tone's
 * own level. Output options take effect when the engine starts, so they are set before that.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/transform.h"
#include "engine/system/application.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

class AudioTest : public Testing::EngineTest {
protected:
    AudioTest() { options.audio = AudioOutput::Loopback; }

    static AudioSource& PlayTone(float hertz, bool loop = true) {
        // One second of mono sound. A whole number of hertz fits whole waves into it, so a looping
        // tone joins its end to its start without a click.
        std::vector<float> samples(44100);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.2f * std::sin(2 * Mathf::PI * hertz * i / 44100);
        auto& source = SceneNode::Create().AddComponent<AudioSource>();
        source.clip = Make<AudioClip>(samples, 1, 44100);
        source.loop = loop;
        source.Play();
        return source;
    }

    /// The peaks of the left and right channels, once changes have settled.
    Vector2 Listen() {
        Step();
        GetModule<AudioSystem>().RenderSamples(0.1f);
        const std::vector<float> samples = GetModule<AudioSystem>().RenderSamples(0.05f);
        Vector2 peak;
        // Samples alternate left and right, so the index modulo 2 picks x or y.
        for (size_t i = 0; i < samples.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
        return peak;
    }
};

TEST_F(AudioTest, VolumeMixerSnapshotAndPauseShapeWhatIsHeard) {
    AddAssets(R"(<AudioMixer name="mixer" parameters="music=0"/>
        <AudioMixerGroup name="group" mixer="mixer" volumeParameter="music"/>
        <AudioMixerSnapshot name="quiet" mixer="mixer" parameters="music=-20"/>)");
    AudioSource& source = PlayTone(441);
    const float full = Listen().x;
    EXPECT_GT(full, 0.1f);

    source.volume = 0.5f;
    source.outputAudioMixerGroup = Resources::Load<AudioMixerGroup>("group");
    // Minus 20 decibels is a factor of 0.1, and the source's own volume halves it: 0.05 of the
    // full peak. The 0.3 s that follow outlast the transition of 0.2 s.
    Resources::Load<AudioMixerSnapshot>("quiet")->TransitionTo(0.2f);
    Advance(0.3);
    EXPECT_NEAR(Listen().x / full, 0.05f, 0.005f);

    source.Pause();
    const float pausedAt = source.time();
    EXPECT_LT(Listen().x, 1e-3f);
    source.Play();
    EXPECT_EQ(source.time(), pausedAt);
    EXPECT_GT(Listen().x, 1e-3f);
}

TEST_F(AudioTest, SoundWaitsWhileTheGameIsMinimised) {
    // The tone lasts one second and does not loop. Had it run on through the two minimised
    // seconds, it would be over and silent at the end.
    const AudioSource& source = PlayTone(441, false);
    Advance(0.3);
    Application::InjectPause(true);
    Advance(2);
    EXPECT_LT(Listen().x, 1e-3f);
    Application::InjectPause(false);
    EXPECT_GT(Listen().x, 0.1f);
    EXPECT_NEAR(source.time(), 0.3f, 0.05f);
}

TEST_F(AudioTest, DistanceAndSideAreHeardFromTheListener) {
    SceneNode::Create().AddComponent<AudioListener>();
    AudioSource& source = PlayTone(441);
    source.spatialBlend = 1;
    // Without this, the jump from 1 to 4 units could count as speed and bend the pitch.
    source.dopplerLevel = 0;
    source.transform().SetPosition({1, 0, 0});
    const Vector2 near = Listen();
    EXPECT_GT(near.y, 3 * near.x);
    source.transform().SetPosition({4, 0, 0});
    // Loudness falls with the inverse of distance: four times as far leaves a quarter.
    EXPECT_NEAR(Listen().y / near.y, 0.25f, 0.02f);
}

TEST_F(AudioTest, FiltersCutAtTheirFrequency) {
    AudioSource& source = PlayTone(2205);
    const float full = Listen().x;
    auto& filter = source.sceneNode().AddComponent<AudioLowPassFilter>();
    // The tone lies ten times above the cutoff. A first order filter would still pass about a
    // tenth, so the limit of 0.03 asks for a steeper one.
    filter.cutoffFrequency = 220;
    EXPECT_LT(Listen().x / full, 0.03f);
    filter.cutoffFrequency = 15000;
    EXPECT_GT(Listen().x / full, 0.9f);

    std::vector<float> spectrum(100);
    source.GetSpectrumData(spectrum, 0, FFTWindow::Hanning);
    // A hundred bins up to 22050 Hz are 220.5 Hz wide each, which puts 2205 Hz in bin 10.
    EXPECT_EQ(std::ranges::max_element(spectrum) - spectrum.begin(), 10);
}

TEST_F(AudioTest, SourcesKeepTimeWithoutAVoiceOrADevice) {
    for (const AudioOutput output : {AudioOutput::Loopback, AudioOutput::None}) {
        options.audio = output;
        Start();
        // Looping tones of priority 0 take up the whole number of voices, leaving none for the
        // source that follows.
        for (size_t i = 0; i < AudioSystem::kVoiceCount; ++i) PlayTone(441).priority = 0;
        AudioSource& last = PlayTone(441, false);
        // Double pitch plays the one second clip in 0.5 s, so it must be running at 0.45 s and
        // finished at 0.55 s, heard or not.
        last.pitch = 2;
        Advance(0.45);
        EXPECT_TRUE(last.isPlaying());
        Advance(0.1);
        EXPECT_FALSE(last.isPlaying());
    }
}

TEST_F(AudioTest, FileThatIsNoSoundFailsToLoad) {
    WriteAsset("broken.ogg", "not a sound");
    Start();
    EXPECT_THROW(Resources::Load<AudioClip>("broken"), AssetException);
}

}  // namespace
}  // namespace Tav
