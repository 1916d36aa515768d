// The mixer: how long sounds play in steps, loops, fades, stops, muting, mixing and the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/trace.hpp"
#include "platform/types.hpp"

namespace {

using rt::samples_per_step;

// The 1 is a length in steps that the samples override once the sound is in a bank. With a
// constant level, an expected output sample is simply the sum of the levels times 32767.
rt::Sound constant_sound(const std::string& name, std::size_t samples, float level) {
  return {name, std::vector<float>(samples, level), 1};
}

// The end of one step, as the world runs it: mix, then move every voice on.
std::vector<std::int16_t> end_step(rt::Mixer& mixer) {
  // The result holds left and right samples in turn, so frame i starts at index 2i. Moving on
  // before mixing would end a sound of one step before it was heard.
  std::vector<std::int16_t> out;
  mixer.mix_step(out);
  mixer.advance_step();
  return out;
}

// Worked out in int, since the magnitude of -32768 does not fit in 16 bits.
int peak_of(const std::vector<std::int16_t>& out) {
  int peak = 0;
  for (const auto s : out)
    peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(Mixer, ASoundPlaysForItsLengthInSteps) {
  struct Case {
    std::size_t samples;
    int steps;
  };
  // Lengths round up to whole steps: one sample takes a full step, and a single sample beyond one
  // step takes two.
  const Case cases[] = {{1, 1},
                        {std::size_t(samples_per_step), 1},
                        {std::size_t(samples_per_step) + 1, 2},
                        {std::size_t(samples_per_step) * 3, 3},
                        {std::size_t(samples_per_step) * 60, 60}};
  for (const auto& c : cases) {
    rt::SoundBank bank;
    bank.add(constant_sound("cue", c.samples, 0.25f));
    rt::Mixer mixer(bank);
    // constant_sound passes a length of 1 for each case, so the larger values here are worked out
    // from the samples.
    EXPECT_EQ(bank.get(bank.find("cue")).length_steps, c.steps);
    mixer.play("cue");
    // Played in step s, it is playing in steps s .. s + L - 1 and not in s + L.
    for (int k = 0; k < c.steps; ++k) {
      EXPECT_TRUE(mixer.is_playing("cue")) << c.samples << " samples, step " << k;
      end_step(mixer);
    }
    EXPECT_FALSE(mixer.is_playing("cue")) << c.samples << " samples";
    // The finished voice is removed, not just reported as stopped.
    EXPECT_EQ(mixer.voice_count(), 0);
  }
}

TEST(Mixer, ASoundWithoutSamplesLastsItsGivenSteps) {
  rt::SoundBank bank;
  // With no samples to measure, the given length of 4 steps stands.
  bank.add({"silent", {}, 4});
  rt::Mixer mixer(bank);
  mixer.play("silent");
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(mixer.is_playing("silent"));
    EXPECT_EQ(peak_of(end_step(mixer)), 0);
  }
  EXPECT_FALSE(mixer.is_playing("silent"));
}

TEST(Mixer, UnknownSoundsDoNothing) {
  rt::SoundBank bank;
  rt::Mixer mixer(bank);
  // The bank is empty, so each of these calls names a sound that cannot be found; mixing
  // afterwards must still give a silent step.
  mixer.play("nothing");
  mixer.set_volume("nothing", 0.5, 100);
  EXPECT_FALSE(mixer.is_playing("nothing"));
  mixer.stop("nothing");
  EXPECT_EQ(peak_of(end_step(mixer)), 0);
}

TEST(Mixer, ALoopKeepsPlayingAndWrapsAround) {
  // A ramp two and a half steps long, so that the wrap falls inside a step.
  const std::size_t n = std::size_t(samples_per_step) * 5 / 2;
  // The given length of 1 does not matter to a loop, which goes on until it is stopped.
  rt::Sound ramp{"music", std::vector<float>(n), 1};
  for (std::size_t i = 0; i < n; ++i)
    ramp.samples[i] = 0.5f * float(i) / float(n);
  rt::SoundBank bank;
  bank.add(ramp);
  rt::Mixer mixer(bank);
  mixer.loop("music");
  // Frames mixed since the start. Its remainder by n is the place in the ramp: in the third step
  // the ramp ends halfway through and begins again at sample 0. The 200 steps make 80 full passes.
  long long played = 0;
  for (int step = 0; step < 200; ++step) {
    ASSERT_TRUE(mixer.is_playing("music")) << step;
    const auto out = end_step(mixer);
    for (int i = 0; i < samples_per_step; i += 97) {
      const auto p = std::size_t((played + i) % (long long)n);
      ASSERT_NEAR(out[std::size_t(i) * 2], ramp.samples[p] * 32767.0, 1.0) << step << " " << i;
      // Left and right carry the same sample.
      ASSERT_EQ(out[std::size_t(i) * 2], out[std::size_t(i) * 2 + 1]);
    }
    played += samples_per_step;
  }
}

TEST(Mixer, AFadeTakesItsTimeInWholeSteps) {
  struct Case {
    double from, to, ms;
    int steps;
  };
  // 500 ms is 30 steps, so a step is 1/60 s. A part of a step counts as a whole one: 25 ms is 1.5
  // steps and takes 2, 1 ms takes 1, and 0 ms takes effect at once. A target below zero, such as
  // -3, ends at 0.
  const Case cases[] = {
      {1, 0.2, 500, 30}, {1, 0.2, 1, 1},    {1, 0.2, 0, 0},  {1, 0, 1000, 60},
      {1, 0.5, 25, 2},   {0.2, 1, 500, 30}, {1, -3, 100, 6},
  };
  for (const auto& c : cases) {
    rt::SoundBank bank;
    bank.add(constant_sound("music", 100, 0.25f));
    rt::Mixer mixer(bank);
    mixer.loop("music");
    if (c.from != 1) {
      mixer.set_volume("music", c.from, 0);
    }
    ASSERT_DOUBLE_EQ(mixer.volume("music"), c.from);
    mixer.set_volume("music", c.to, c.ms);
    const double target = std::max(0.0, c.to);
    for (int k = 0; k < c.steps; ++k) {
      // The fade must not arrive early either: the target is reached after exactly the given
      // number of steps.
      EXPECT_NE(mixer.volume("music"), target) << c.ms << " ms, after " << k << " steps";
      end_step(mixer);
    }
    // An exact comparison, so the last step has to land on the target itself and not on a rounded
    // sum of small changes. The step after it must not move the volume again.
    EXPECT_EQ(mixer.volume("music"), target) << c.ms << " ms";
    end_step(mixer);
    EXPECT_EQ(mixer.volume("music"), target) << c.ms << " ms";
  }
}

TEST(Mixer, AFadeGlidesWithinEachStep) {
  rt::SoundBank bank;
  bank.add(constant_sound("music", 1000, 0.5f));
  rt::Mixer mixer(bank);
  mixer.loop("music");
  // The last sample before the fade. It is carried through all 30 steps, so the joins between
  // steps are checked as well as their insides.
  int previous = end_step(mixer).back();
  mixer.set_volume("music", 0.2, 500);
  for (int step = 0; step < 30; ++step) {
    const auto out = end_step(mixer);
    for (int i = 0; i < samples_per_step; ++i) {
      const int s = out[std::size_t(i) * 2];
      ASSERT_LE(s, previous) << step << " " << i;
      ASSERT_GE(previous - s, 0);
      // The fall from 0.5 to 0.1 of full scale is about 13107 in 30 steps. Changing the volume
      // once per step would show here as jumps of about 437.
      ASSERT_LE(previous - s, 2) << "a step in the waveform at " << step << " " << i;
      previous = s;
    }
  }
  EXPECT_NEAR(previous, 0.5 * 0.2 * 32767, 2);
}

TEST(Mixer, StopSilencesOnlyThatSoundWithoutAClick) {
  rt::SoundBank bank;
  bank.add(constant_sound("a", 100000, 0.25f));
  bank.add(constant_sound("b", 100000, 0.125f));
  rt::Mixer mixer(bank);
  // Two voices of the same sound: stop has to end both, which is why the level starts at 2 x 0.25
  // for a, plus 0.125 for b.
  mixer.play("a");
  mixer.play("a");
  mixer.loop("b");
  end_step(mixer);
  mixer.stop("a");
  // The name counts as stopped at once, although its voices are still heard ramping down in the
  // next mix.
  EXPECT_FALSE(mixer.is_playing("a"));
  EXPECT_TRUE(mixer.is_playing("b"));
  // The stopped voices ramp down across the step from where they were.
  const auto ramp = end_step(mixer);
  EXPECT_NEAR(ramp.front(), (0.5 + 0.125) * 32767, 2);
  // The second to last entry is the last left sample. The ramp is one frame short of its end
  // there, hence the wider tolerance.
  EXPECT_NEAR(ramp[ramp.size() - 2], 0.125 * 32767, 100);
  const auto after = end_step(mixer);
  for (const auto s : after)
    ASSERT_NEAR(s, 0.125 * 32767, 1);
  mixer.stop("b");
  // Mixes the ramp of b; only the step after it is fully silent.
  end_step(mixer);
  EXPECT_EQ(peak_of(end_step(mixer)), 0);
  EXPECT_EQ(mixer.voice_count(), 0);
}

TEST(Mixer, MutedOutputIsSilentButSoundsStillPlayInSteps) {
  rt::SoundBank bank;
  bank.add(constant_sound("cue", std::size_t(samples_per_step) * 3, 0.5f));
  rt::Mixer mixer(bank);
  mixer.set_muted(true);
  mixer.play("cue");
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(mixer.is_playing("cue"));
    const auto out = end_step(mixer);
    // Muting fills the step with zeros; the buffer keeps its full size, and the sound still ends
    // after its three steps.
    EXPECT_EQ(out.size(), std::size_t(samples_per_step) * 2);
    EXPECT_EQ(peak_of(out), 0);
  }
  EXPECT_FALSE(mixer.is_playing("cue"));
}

TEST(Mixer, VoicesAreSummed) {
  rt::SoundBank bank;
  bank.add(constant_sound("a", 10000, 0.25f));
  bank.add(constant_sound("b", 10000, -0.375f));
  bank.add(constant_sound("c", 10000, 0.5f));
  rt::Mixer mixer(bank);
  mixer.play("a");
  mixer.play("b");
  mixer.play("c");
  mixer.play("c");
  // Set after both voices of c have started, and it applies to both. With 0 ms there is no glide,
  // so the first sample already has the final level.
  mixer.set_volume("c", 0.5, 0);
  // 0.25 - 0.375 + 2 x 0.5 x 0.5 stays below the soft limit's knee, so it is an exact sum.
  const auto out = end_step(mixer);
  for (const auto s : out)
    ASSERT_NEAR(s, 0.375 * 32767, 1);
}

TEST(Mixer, LoudMixesBendInsteadOfWrapping) {
  // Both signs are tried because a sum that wrapped past 16 bits would come out with the opposite
  // sign.
  for (const float level : {0.5f, -0.5f}) {
    rt::SoundBank bank;
    bank.add(constant_sound("cue", 10000, level));
    int previous = 0;
    for (int voices = 1; voices <= 12; ++voices) {
      // A new mixer for each count, so a mix holds just that many voices. Twelve of them add up to
      // six times full scale.
      rt::Mixer mixer(bank);
      for (int k = 0; k < voices; ++k)
        mixer.play("cue");
      const auto out = end_step(mixer);
      const int s = out.front();
      // Same sign as the voices, never quieter than fewer voices, at most full scale.
      EXPECT_GT(s * level, 0) << voices;
      EXPECT_GE(std::abs(s), previous) << voices;
      EXPECT_LE(std::abs(s), 32767) << voices;
      previous = std::abs(s);
    }
    EXPECT_GT(previous, 32000);
  }
  // Just above the knee the mix is bent, not cut flat.
  rt::SoundBank bank;
  bank.add(constant_sound("cue", 10000, 0.45f));
  rt::Mixer mixer(bank);
  mixer.play("cue");
  mixer.play("cue");
  // The plain sum is 0.9 of full scale; the result has to fall a little below that, yet stay above
  // 0.85.
  const int s = end_step(mixer).front();
  EXPECT_LT(s, 0.9 * 32767);
  EXPECT_GT(s, 0.85 * 32767);
}

TEST(Mixer, EveryActionGoesToTheTrace) {
  rt::SoundBank bank;
  bank.add(constant_sound("snd_a", 100, 0.25f));
  rt::Trace trace;
  trace.set_keep(true);
  rt::Mixer mixer(bank);
  mixer.set_trace(&trace);
  trace.set_step(7);
  mixer.play("snd_a");
  // snd_b is not in the bank, yet the request still gets its trace line.
  mixer.loop("snd_b");
  mixer.set_volume("snd_a", 0.2, 500);
  mixer.stop("snd_a");
  ASSERT_EQ(trace.lines().size(), 4u);
  struct Expected {
    const char* name;
    const char* action;
  };
  const Expected expected[] = {
      {"snd_a", "play"}, {"snd_b", "loop"}, {"snd_a", "volume"}, {"snd_a", "stop"}};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto j = nlohmann::json::parse(trace.lines()[k]);
    EXPECT_EQ(j["step"], 7);
    EXPECT_EQ(j["event"], "sound");
    EXPECT_EQ(j["name"], expected[k].name);
    EXPECT_EQ(j["action"], expected[k].action);
    // Only the volume action, third in the list, carries a value.
    EXPECT_EQ(j.contains("value"), k == 2);
  }
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(trace.lines()[2])["value"].get<double>(), 0.2);
}

// The player's volumes scale the music and the effects apart; a change glides across one step
// instead of jumping, and nothing about what plays changes.
TEST(Mixer, TheVolumesScaleMusicAndEffectsApart) {
  rt::SoundBank bank;
  bank.add(constant_sound("cue", std::size_t(samples_per_step) * 10, 0.25f));
  rt::Sound music = constant_sound("song", std::size_t(samples_per_step) * 10, 0.25f);
  // This flag decides which of the two volumes applies; the two sounds are otherwise alike apart
  // from their names.
  music.music = true;
  bank.add(music);
  struct Case {
    double effects, music;
    const char* playing;
    double level;  // of full volume
  };
  const Case cases[] = {{1, 1, "cue", 1},        {0.5, 1, "cue", 0.5}, {1, 0.5, "cue", 1},
                        {1, 0.25, "song", 0.25}, {0, 1, "song", 1},    {0, 0, "cue", 0}};
  // 0.25 x 32767 is 8191.75, which rounds to 8192.
  const int full = int(std::lround(0.25 * 32767));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.playing) + " " + std::to_string(c.effects) + " " +
                 std::to_string(c.music));
    rt::Mixer mixer(bank);
    mixer.set_gains(c.effects, c.music);
    end_step(mixer);  // the glide from the old volumes
    mixer.play(c.playing);
    const auto out = end_step(mixer);
    EXPECT_NEAR(peak_of(out), full * c.level, 2);
    EXPECT_NEAR(std::abs(int(out.front())), full * c.level, 2) << "the volume holds from the start";
    EXPECT_TRUE(mixer.is_playing(c.playing)) << "a silent sound still plays";
  }
  // Turned down before anything was mixed, the first mix is at that volume from its start: no
  // glide down from full.
  {
    rt::Mixer first(bank);
    first.set_gains(1, 0);
    first.play("song");
    EXPECT_EQ(peak_of(end_step(first)), 0);
  }
  // Turned down while playing: from full at the step's start to half at its end.
  rt::Mixer mixer(bank);
  mixer.play("cue");
  end_step(mixer);
  // The cue has already been mixed at full volume, so this change has to glide: from about 8192 at
  // the front to about 4096 at the last frame, then steady in the next step.
  mixer.set_gains(0.5, 1);
  const auto glide = end_step(mixer);
  EXPECT_NEAR(glide.front(), full, 2);
  EXPECT_NEAR(glide[glide.size() - 2], full * 0.5, 20);
  EXPECT_NEAR(peak_of(end_step(mixer)), full * 0.5, 2);
}

}  // namespace
