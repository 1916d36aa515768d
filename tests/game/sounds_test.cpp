// The game's synthesised sounds: every name is there, cues are clean and audible, loops join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sounds.hpp"
#include "platform/types.hpp"

namespace {

const rt::SoundBank& bank() {
  static const rt::SoundBank made = [] {
    rt::SoundBank b;
    art::add_sounds(b);
    return b;
  }();
  return made;
}

const std::vector<float>& samples_of(const std::string& name) {
  const rt::SoundId id = bank().find(name);
  static const std::vector<float> none;
  return id < 0 ? none : bank().get(id).samples;
}

float peak_of(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i)
    p = std::max(p, std::fabs(s[i]));
  return p;
}

double rms_of(const std::vector<float>& s) {
  double sum = 0;
  for (const float x : s)
    sum += double(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

struct Cue {
  const char* name;
  double min_seconds, max_seconds;
};

// Every cue, with the span its meaning allows.
const Cue cues[] = {
    {"snd_disparar_o_recoger", 0.1, 0.2},
    {"snd_explosion", 0.3, 0.5},
    {"sonido_bomba", 0.6, 1.0},
    {"snd_multiplier", 0.45, 0.75},
    {"snd_demon1", 0.55, 0.85},
    {"snd_demon2", 0.55, 0.85},
    {"snd_demon3", 0.55, 0.85},
    {"snd_demon4", 0.55, 0.85},
    {"snd_demon5", 0.55, 0.85},
    {"snd_agujero_de_gusano", 0.4, 0.6},
    {"snd_muelle", 0.3, 0.5},
    {"snd_electricidad", 1.0, 1.0},
    {"snd_hurry_up", 0.8, 1.2},
    {"snd_no_more_moves", 1.2, 1.8},
    {"snd_bonus", 0.2, 0.4},
    {"snd_trueno", 2.0, 3.0},
};

const char* const loops[] = {"snd_bg_juego_dia", "snd_bg_juego_noche", "snd_bg_juego_lluvia"};

TEST(Sounds, EveryCueIsThereAudibleCleanAndBelowFullScale) {
  for (const auto& c : cues) {
    SCOPED_TRACE(c.name);
    const auto& s = samples_of(c.name);
    ASSERT_FALSE(s.empty());
    const double seconds = double(s.size()) / rt::audio_rate;
    EXPECT_GE(seconds, c.min_seconds - 1e-9);
    EXPECT_LE(seconds, c.max_seconds + 1e-9);
    const float peak = peak_of(s, 0, s.size());
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(rms_of(s), 0.03);
    // No click: silent at both ends, and only a gentle rise over the first and last millisecond.
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    EXPECT_LT(peak_of(s, 0, 10), 0.05f);
    EXPECT_LT(peak_of(s, s.size() - 10, s.size()), 0.05f);
    for (const float x : s)
      ASSERT_TRUE(std::isfinite(x));
  }
}

TEST(Sounds, TheElectricBuzzLastsExactlySixtySteps) {
  const rt::SoundId id = bank().find("snd_electricidad");
  ASSERT_GE(id, 0);
  EXPECT_EQ(bank().get(id).samples.size(), std::size_t(rt::audio_rate));
  EXPECT_EQ(bank().get(id).length_steps, 60);
}

TEST(Sounds, TheFiveDemonsSoundDifferent) {
  // Pairwise likeness of the waveforms: the same sound would give 1.
  for (int a = 1; a <= 5; ++a) {
    for (int b = a + 1; b <= 5; ++b) {
      const auto& x = samples_of("snd_demon" + std::to_string(a));
      const auto& y = samples_of("snd_demon" + std::to_string(b));
      const std::size_t n = std::min(x.size(), y.size());
      double xy = 0, xx = 0, yy = 0;
      for (std::size_t i = 0; i < n; ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
      }
      EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy + 1e-12), 0.5) << a << " and " << b;
    }
  }
}

TEST(Sounds, WeatherMusicsAreQuietLoopsThatJoinSmoothly) {
  for (const char* name : loops) {
    SCOPED_TRACE(name);
    const auto& s = samples_of(name);
    ASSERT_GT(s.size(), 2u);
    const double seconds = double(s.size()) / rt::audio_rate;
    EXPECT_GE(seconds, 8 - 1e-9);
    EXPECT_LE(seconds, 16 + 1e-9);
    const float peak = peak_of(s, 0, s.size());
    EXPECT_GT(peak, 0.25f);
    EXPECT_LT(peak, 0.4f);
    EXPECT_GT(rms_of(s), 0.02);
    // The jump from the last sample back to the first is an ordinary step of the loop: no
    // bigger than all but the largest thousandth of its steps, and in a smooth waveform tiny.
    std::vector<float> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i)
      steps.push_back(std::fabs(s[i] - s[i - 1]));
    const auto rank = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), rank, steps.end());
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, *rank);
    // And the waveform keeps its slope across the seam.
    const float slope_before = s[s.size() - 1] - s[s.size() - 2];
    const float slope_after = s[1] - s[0];
    EXPECT_LE(std::fabs(slope_after - slope_before), *rank);
  }
}

TEST(Sounds, TheSameSoundsEveryTime) {
  rt::SoundBank again;
  art::add_sounds(again);
  ASSERT_EQ(again.size(), bank().size());
  for (int i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again.get(i).name, bank().get(i).name);
    EXPECT_TRUE(again.get(i).samples == bank().get(i).samples) << again.get(i).name;
  }
}

}  // namespace
