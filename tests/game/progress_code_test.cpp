// The progress code: it carries both levels and the high score, refuses a symbol typed wrong,
// reads what it knows of a newer build's code, and taken in (brelvonda --enter-code) never
// lowers anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/progress_code.hpp"
#include "files.hpp"

namespace {

namespace fs = std::filesystem;
using brelvonda::ProgressCode;

const std::string symbols = "23456789ACFHLRWY";

bool same(const ProgressCode& a, const ProgressCode& b) {
  return a.nivel_arcade == b.nivel_arcade && a.nivel_relax == b.nivel_relax && a.hscore == b.hscore;
}

TEST(ProgressCode, CarriesBothLevelsAndTheHighScore) {
  const std::vector<ProgressCode> cases = {
      {1, 1, 0}, {50, 50, 9999999}, {17, 3, 75000}, {2, 49, 123456}, {50, 1, 1}};
  for (const auto& c : cases) {
    const std::string code = brelvonda::make_progress_code(c);
    EXPECT_LE(code.size(), 20u) << code;
    ProgressCode back;
    std::string why;
    ASSERT_TRUE(brelvonda::read_progress_code(code, back, why)) << code << ": " << why;
    EXPECT_TRUE(same(back, c)) << code;
    // Typed in small letters, without the dashes or with spaces: the same code.
    std::string loose;
    for (const char ch : code)
      loose += ch == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(brelvonda::read_progress_code(loose, back, why)) << loose << ": " << why;
    EXPECT_TRUE(same(back, c)) << loose;
  }
}

// Every symbol of a code changed to every other one, and two neighbours swapped: all refused.
TEST(ProgressCode, AnyOneSymbolTypedWrongIsRefused) {
  const std::string code = brelvonda::make_progress_code({23, 7, 4567});
  int refused = 0, tried = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '-') continue;
    for (const char other : symbols) {
      if (other == code[i]) continue;
      std::string typo = code;
      typo[i] = other;
      ProgressCode out;
      std::string why;
      ++tried;
      refused += !brelvonda::read_progress_code(typo, out, why);
    }
  }
  EXPECT_EQ(refused, tried);
  // Two neighbouring symbols that differ, swapped (across a dash too), in codes of many values.
  int swaps = 0;
  for (const ProgressCode& p : std::vector<ProgressCode>{
           {23, 7, 4567}, {1, 1, 0}, {50, 50, 9999999}, {12, 34, 567890}, {9, 41, 65535}}) {
    std::string bare;
    for (const char c : brelvonda::make_progress_code(p))
      if (c != '-') bare += c;
    for (std::size_t i = 0; i + 1 < bare.size(); ++i) {
      if (bare[i] == bare[i + 1]) continue;
      std::string swapped = bare;
      std::swap(swapped[i], swapped[i + 1]);
      ProgressCode out;
      std::string why;
      ++swaps;
      EXPECT_FALSE(brelvonda::read_progress_code(swapped, out, why))
          << swapped << " (symbols " << i + 1 << " and " << i + 2 << " of " << bare << " swapped)";
    }
  }
  EXPECT_GT(swaps, 30);
  struct Bad {
    std::string text, why;
  };
  const std::vector<Bad> bad = {{code.substr(0, code.size() - 1), "too short"},
                                {"", "too short"},
                                {code.substr(0, 3) + "O" + code.substr(4), "no symbol"},
                                {std::string(code).append(1, '\0'), "no symbol"}};
  for (const auto& b : bad) {
    ProgressCode out;
    std::string why;
    EXPECT_FALSE(brelvonda::read_progress_code(b.text, out, why)) << b.text;
    EXPECT_NE(why.find(b.why), std::string::npos) << why;
  }
}

// A newer build's code with fields after the three this build knows: the three are read.
TEST(ProgressCode, ANewerCodeIsReadForWhatThisBuildKnows) {
  std::string code = brelvonda::make_progress_code({31, 12, 80000});
  std::string data;
  for (const char c : code)
    if (c != '-') data += c;
  data = data.substr(0, data.size() - 2) + "7AC";  // three more symbols of a newer field
  long long sum = static_cast<long long>(data.size());
  for (std::size_t i = 0; i < data.size(); ++i)
    sum += static_cast<long long>(i + 1) * static_cast<long long>(symbols.find(data[i]));
  const int check = static_cast<int>(sum % 251);
  data += symbols[std::size_t(check / 16)];
  data += symbols[std::size_t(check % 16)];
  ProgressCode out;
  std::string why;
  ASSERT_TRUE(brelvonda::read_progress_code(data, out, why)) << why;
  EXPECT_TRUE(same(out, {31, 12, 80000}));
}

struct CliRun {
  int code = -1;
  std::string out, err;
};

CliRun brelvonda_cli(const std::string& args) {
  const fs::path dir = fs::temp_directory_path();
  const std::string tag = std::to_string(::getpid());
  const fs::path out = dir / ("code_out_" + tag), err = dir / ("code_err_" + tag);
  const std::string cmd =
      std::string(BRELVONDA_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
  const int status = std::system(cmd.c_str());
  CliRun r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream o(out), e(err);
  std::ostringstream so, se;
  so << o.rdbuf();
  se << e.rdbuf();
  r.out = so.str();
  r.err = se.str();
  return r;
}

using testing_files::read_text;

// From one device to another on the command line: the code of one folder entered into another
// raises what is lower there and lowers nothing; a refused code changes nothing.
TEST(ProgressCode, EnteredOnTheCommandLineItLowersNothing) {
  const fs::path dir = fs::temp_directory_path() / ("brelvonda_code_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "phone");
  fs::create_directories(dir / "desktop");
  std::ofstream(dir / "phone" / "brelvonda.ini")
      << "[data]\nnivel_arcade=23\nnivel_relax=4\nhscore=90000\n";
  std::ofstream(dir / "desktop" / "brelvonda.ini")
      << "[data]\nvc=8\nnivel_arcade=11\nnivel_relax=30\nhscore=120000\nmusica=0\n";
  const CliRun shown = brelvonda_cli("--progress-code --save-dir " + (dir / "phone").string());
  ASSERT_EQ(shown.code, 0) << shown.err;
  const std::string code = shown.out.substr(0, shown.out.find('\n'));
  ProgressCode read;
  std::string why;
  ASSERT_TRUE(brelvonda::read_progress_code(code, read, why)) << code;
  EXPECT_TRUE(same(read, {23, 4, 90000}));

  const CliRun entered =
      brelvonda_cli("--enter-code " + code + " --save-dir " + (dir / "desktop").string());
  ASSERT_EQ(entered.code, 0) << entered.err;
  EXPECT_EQ(entered.out, "arcade level 23, relax level 30, high score 120000\n");
  EXPECT_EQ(read_text(dir / "desktop" / "brelvonda.ini"),
            "[data]\nvc=8\nnivel_arcade=23\nnivel_relax=30\nhscore=120000\nmusica=0\n");

  // A code typed wrong: exit 2, the file as it was.
  std::string typo = code;
  typo[0] = typo[0] == '2' ? '3' : '2';
  const std::string before = read_text(dir / "desktop" / "brelvonda.ini");
  const CliRun refused =
      brelvonda_cli("--enter-code " + typo + " --save-dir " + (dir / "desktop").string());
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
  EXPECT_EQ(read_text(dir / "desktop" / "brelvonda.ini"), before);
  fs::remove_all(dir);
}

}  // namespace
