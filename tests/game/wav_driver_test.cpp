// The driver's --audio: the game's mix written as a WAV file, for a test to listen to. The
// recorded first game (the menu, the tutorial, two levels with their musics and cues) is played
// at several settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/types.hpp"
#include "platform/wav.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  const fs::path p = fs::temp_directory_path() / ("brelvonda_wav_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

// The recorded game's first 2400 steps with the saved file holding `ini`; its samples.
std::vector<std::int16_t> mix_of(const std::string& name, const std::string& ini,
                                 const std::string& flags = "") {
  const fs::path dir = scratch() / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  if (!ini.empty()) std::ofstream(dir / "save" / "brelvonda.ini") << "[data]\n" << ini;
  const fs::path wav = dir / "mix.wav";
  // Run in its folder: the script's dumps land there.
  const std::string cmd = "cd " + dir.string() + " && " + std::string(BRELVONDA_BINARY) +
                          " --headless --seed 42 --save-dir " + (dir / "save").string() +
                          " --input " + BRELVONDA_SOURCE_DIR +
                          "/tests/game/recordings/first_game.txt --steps 2400 --audio " +
                          wav.string() + " " + flags;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(wav, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::int16_t> samples;
  int rate = 0;
  EXPECT_TRUE(rt::decode_wav(bytes.str(), samples, rate));
  EXPECT_EQ(rate, rt::audio_rate);
  return samples;
}

double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (std::int16_t v : s)
    sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

int peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s)
    p = std::max(p, std::abs(int(v)));
  return p;
}

TEST(DriverAudio, TheVolumesScaleTheMixAndNothingClips) {
  const auto full = mix_of("full", "");
  // Every step is in the file, two channels of samples_per_step frames.
  ASSERT_EQ(full.size(), std::size_t(2400) * rt::samples_per_step * 2);
  ASSERT_GT(rms(full), 300) << "the game is heard";
  // No sample reaches full scale, and the limiter bends only the rare pile of cues at once.
  EXPECT_LT(peak(full), 32767);
  const auto bent = std::count_if(full.begin(), full.end(),
                                  [](std::int16_t v) { return std::abs(int(v)) > 0.8 * 32767; });
  EXPECT_LT(double(bent) / double(full.size()), 0.005);

  const auto half = mix_of("half", "music_volume=50\neffects_volume=50\n");
  EXPECT_NEAR(rms(half) / rms(full), 0.5, 0.05);
  const auto no_music = mix_of("no_music", "music_volume=0\n");
  const auto no_effects = mix_of("no_effects", "effects_volume=0\n");
  // Apart, the two parts add up to the whole (they are mostly apart in time and uncorrelated).
  const double parts = std::hypot(rms(no_music), rms(no_effects));
  EXPECT_NEAR(parts / rms(full), 1.0, 0.15);
  EXPECT_GT(rms(no_music), 50);
  EXPECT_GT(rms(no_effects), 50);
}

TEST(DriverAudio, AMutedGameWritesSilence) {
  for (const auto& [name, ini, flags] :
       {std::tuple{"mute", "", "--mute"}, std::tuple{"sound_off", "musica=0\n", ""},
        std::tuple{"volumes_off", "music_volume=0\neffects_volume=0\n", ""}}) {
    SCOPED_TRACE(name);
    const auto s = mix_of(name, ini, flags);
    EXPECT_EQ(s.size(), std::size_t(2400) * rt::samples_per_step * 2);
    EXPECT_EQ(peak(s), 0);
  }
}

// A level started from the command line plays its weather music from its first step: at music
// volume 0 not one sample of it is heard, the first step's included.
TEST(DriverAudio, AStartedLevelAtMusicVolumeZeroIsSilentFromItsFirstStep) {
  for (const auto& [ini, heard] : {std::pair{"", true}, std::pair{"music_volume=0\n", false}}) {
    SCOPED_TRACE(ini);
    const fs::path dir = scratch() / (heard ? "start_full" : "start_no_music");
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "save" / "brelvonda.ini") << "[data]\n" << ini;
    const std::string cmd = std::string(BRELVONDA_BINARY) + " --headless --start room_nivel_1" +
                            " --save-dir " + (dir / "save").string() + " --steps 30 --audio " +
                            (dir / "mix.wav").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "mix.wav", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::int16_t> samples;
    int rate = 0;
    ASSERT_TRUE(rt::decode_wav(bytes.str(), samples, rate));
    ASSERT_EQ(samples.size(), std::size_t(30) * rt::samples_per_step * 2);
    const std::vector<std::int16_t> first(samples.begin(),
                                          samples.begin() + rt::samples_per_step * 2);
    EXPECT_EQ(peak(first) > 0, heard) << "the first step";
    EXPECT_EQ(peak(samples) > 0, heard) << "the first 30 steps";
  }
}

TEST(DriverAudio, TheWavFileReadsBackAsWritten) {
  const std::vector<std::int16_t> samples = {0, -1, 32767, -32768, 1234, -4321};
  std::vector<std::int16_t> back;
  int rate = 0;
  const std::string file = rt::encode_wav(samples, 44100);
  EXPECT_EQ(file.size(), 44 + samples.size() * 2);
  ASSERT_TRUE(rt::decode_wav(file, back, rate));
  EXPECT_EQ(back, samples);
  EXPECT_EQ(rate, 44100);
  EXPECT_FALSE(rt::decode_wav(file.substr(0, 50), back, rate)) << "a cut file";
}

}  // namespace
