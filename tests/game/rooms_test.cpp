// The fifty level rooms as they ship: each one reads, brings its special pieces no earlier than
// their introduction level, hangs nothing loose and leaves the player room above the bottom line.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/level_table.hpp"
#include "field/bola.hpp"
#include "field/groups.hpp"
#include "harness.hpp"
#include "levels/room_files.hpp"
#include "levels/room_layout.hpp"
#include "root/rooms.hpp"

namespace {

using testing_game::Harness;

// The level at which the level-select panel introduces each special piece.
const std::map<char, int> introduced_at = {{'B', 4},  {'R', 6},  {'M', 9},  {'W', 14},
                                           {'w', 14}, {'V', 19}, {'H', 24}, {'T', 29},
                                           {'S', 34}, {'X', 39}, {'L', 44}, {'D', 44}};

constexpr double bottom_line_y = 668;
constexpr int free_rows_needed = 4;
constexpr int pushes_before_an_anchor_lands = 8;

struct LevelRoom {
  int n = 0;
  brelvonda::RoomLayout layout;
  bool read = false;
  std::string error;
};

// Every level room, read once through the game's own reader.
class LevelRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    harness_ = new Harness();
    for (int n = 1; n <= brelvonda::level_count; ++n) {
      LevelRoom room;
      room.n = n;
      const std::string name = "room_nivel_" + std::to_string(n);
      const std::string text = brelvonda::embedded_room_text(name);
      if (text.empty()) {
        room.error = name + ".txt is not embedded";
      } else {
        room.read = brelvonda::read_room_layout(*harness_->world, text, name + ".txt", room.layout,
                                                room.error);
      }
      rooms_.push_back(std::move(room));
    }
  }
  static void TearDownTestSuite() {
    rooms_.clear();
    delete harness_;
    harness_ = nullptr;
  }

  // Whether a layout letter makes a piece that falls away when nothing holds it. A vertical-bomb
  // marker leaves a ball in its place, so it counts as a ball.
  static bool falls_when_loose(char letter) {
    rt::World& w = *harness_->world;
    const rt::KindId kind = w.kind_named(brelvonda::kind_of_letter(letter == 'V' ? 'o' : letter));
    const auto& loose = w.kind_info(rt::kind_id<brelvonda::objetos_destruibles>())->members;
    return std::find(loose.begin(), loose.end(), kind) != loose.end();
  }

  static bool occupied(const LevelRoom& room, int column, int row) {
    for (const auto& c : room.layout.parsed.cells) {
      if (c.column == column && c.row == row) return true;
    }
    return false;
  }

  static Harness* harness_;
  static std::vector<LevelRoom> rooms_;
};

Harness* LevelRooms::harness_ = nullptr;
std::vector<LevelRoom> LevelRooms::rooms_;

TEST_F(LevelRooms, EveryLevelIsEmbeddedAndReads) {
  ASSERT_EQ(rooms_.size(), 50u);
  for (const auto& room : rooms_) {
    EXPECT_TRUE(room.read) << "level " << room.n << ": " << room.error;
    EXPECT_FALSE(room.layout.pieces.empty()) << "level " << room.n << " has no pieces";
  }
}

TEST_F(LevelRooms, SpecialPiecesArriveAtTheirIntroductionLevel) {
  for (const auto& room : rooms_) {
    for (const auto& c : room.layout.parsed.cells) {
      const auto it = introduced_at.find(c.letter);
      if (it == introduced_at.end()) continue;
      EXPECT_GE(room.n, it->second) << "level " << room.n << " holds \"" << c.letter
                                    << "\" before level " << it->second << " introduces it";
    }
  }
  for (const auto& [letter, level] : introduced_at) {
    EXPECT_TRUE(brelvonda::is_introduction_level(level)) << level;
    const auto& cells = rooms_[level - 1].layout.parsed.cells;
    EXPECT_TRUE(
        std::any_of(cells.begin(), cells.end(),
                    [letter = letter](const rt::LayoutCell& c) { return c.letter == letter; }))
        << "level " << level << " introduces \"" << letter << "\" without holding one";
  }
}

// A level that keeps its colours must give every ball one from the level's range: a ball with no
// frame would show colour 0, which most levels never deal.
TEST_F(LevelRooms, FixedColoursLieInTheLevelsRange) {
  for (const auto& room : rooms_) {
    const brelvonda::LevelRow* row = brelvonda::level_row(room.n);
    ASSERT_NE(row, nullptr);
    if (!room.layout.parsed.colours_fixed) continue;
    for (const auto& c : room.layout.parsed.cells) {
      if (c.letter != 'o') continue;
      ASSERT_TRUE(c.frame.has_value()) << "level " << room.n << " line " << c.line;
      EXPECT_GE(*c.frame, row->mi) << "level " << room.n << " line " << c.line;
      EXPECT_LE(*c.frame, row->ma) << "level " << room.n << " line " << c.line;
    }
  }
}

// Every level deals its balls' colours: the puzzles too differ from game to game, each ball in
// the level's range.
TEST_F(LevelRooms, EveryLevelDealsItsColours) {
  for (const auto& room : rooms_)
    EXPECT_FALSE(room.layout.parsed.colours_fixed) << "level " << room.n;
  for (const int n : {13, 30, 39}) {
    const brelvonda::LevelRow* row = brelvonda::level_row(n);
    std::vector<std::vector<int>> games;
    for (const std::uint64_t seed : {1u, 2u}) {
      Harness h("room_nivel_" + std::to_string(n), "", 1, seed);
      h.step(2);
      std::vector<int> colours;
      for (const auto* b : h.world->all<brelvonda::bola>()) {
        // A vertical bomb is not dealt: its look runs through every colour.
        if (b->is_vertical_bomb()) continue;
        EXPECT_GE(b->image_index, row->mi) << "level " << n;
        EXPECT_LE(b->image_index, row->ma) << "level " << n;
        colours.push_back(b->shown_frame());
      }
      games.push_back(colours);
    }
    EXPECT_NE(games[0], games[1]) << "level " << n << " deals the same colours in two games";
  }
}

TEST_F(LevelRooms, NoPieceHangsLoose) {
  ASSERT_TRUE(falls_when_loose('o'));
  ASSERT_FALSE(falls_when_loose('R'));
  for (const auto& room : rooms_) {
    for (const auto& c : room.layout.parsed.cells) {
      if (c.row == 0 || !falls_when_loose(c.letter)) continue;
      EXPECT_TRUE(occupied(room, c.column, c.row - 1))
          << "level " << room.n << ": \"" << c.letter << "\" in column " << c.column << " row "
          << c.row << " has nothing above it";
    }
  }
}

// Only a column whose lowest piece is a ball (or a vertical bomb) can be collected from, so a
// layout that ends most columns in special pieces or rocks leaves the player waiting for a push.
TEST_F(LevelRooms, EveryLevelStartsWithColumnsToCollectFrom) {
  constexpr int columns_needed = 3;
  for (const auto& room : rooms_) {
    int collectable = 0;
    for (int column = 0; column < 10; ++column) {
      const rt::LayoutCell* lowest = nullptr;
      for (const auto& c : room.layout.parsed.cells) {
        if (c.column == column && (lowest == nullptr || c.row > lowest->row)) lowest = &c;
      }
      if (lowest != nullptr && (lowest->letter == 'o' || lowest->letter == 'V')) ++collectable;
    }
    EXPECT_GE(collectable, columns_needed) << "level " << room.n;
  }
}

// Balls leave the field; rocks, wormhole ends and laser bases do not, and each push carries them a
// row closer to the bottom line, so they must start high enough to leave the level time to be won.
TEST_F(LevelRooms, TheStartingFieldLeavesRoomAboveTheBottomLine) {
  for (const auto& room : rooms_) {
    int lowest = 0, lowest_anchor = 0;
    for (const auto& c : room.layout.parsed.cells) {
      lowest = std::max(lowest, c.row);
      if (!falls_when_loose(c.letter)) lowest_anchor = std::max(lowest_anchor, c.row);
    }
    const auto free_rows_below = [](int row) { return (bottom_line_y - (48.0 * row + 48)) / 48; };
    EXPECT_GE(free_rows_below(lowest), free_rows_needed)
        << "level " << room.n << " reaches row " << lowest;
    EXPECT_GE(free_rows_below(lowest_anchor), pushes_before_an_anchor_lands)
        << "level " << room.n << " has a piece that never leaves in row " << lowest_anchor;
  }
}

}  // namespace
