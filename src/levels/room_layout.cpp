/*
 * Turns a room's layout text into the list of pieces to create, or into an error naming file and
 * line. Parsing comes first, then the pair checks on the parsed cells, and only then are letters
 * looked up as kinds and cells turned into field positions. The later steps lean on the earlier
 * ones, so their order matters.
 */
#include "levels/room_layout.hpp"

#include "field/geometry.hpp"

#include "platform/world.hpp"

namespace brelvonda {

// Every letter in piece_letters needs a case here: the caller passes the result straight on as a
// kind name, without testing for nullptr.
const char* kind_of_letter(char letter) {
  switch (letter) {
    case 'o':
      return "bola";
    case 'B':
      return "bomba";
    case 'R':
      return "roca";
    case 'M':
      return "mezclar";
    case 'H':
      return "hipervelocidad";
    case 'T':
      return "tiempo";
    case 'S':
      return "muelle";
    case 'W':
      return "agujero_de_gusano1";
    case 'w':
      return "agujero_de_gusano2";
    case 'L':
      return "base_rayo_izquierda";
    case 'D':
      return "base_rayo_derecha";
    case 'X':
      return "multirayo";
    case 'V':
      return "bomba_vertical";
    default:
      return nullptr;
  }
}

namespace {
// Here nth counts from 0, so 1 asks for the second match. It goes down only on cells with the
// right letter, because the comparison before it short-circuits.
const rt::LayoutCell* find_letter(const rt::ParsedLayout& p, char letter, int nth) {
  for (const auto& c : p.cells) {
    if (c.letter == letter && nth-- == 0) return &c;
  }
  return nullptr;
}

int count_letter(const rt::ParsedLayout& p, char letter) {
  int n = 0;
  for (const auto& c : p.cells)
    n += c.letter == letter ? 1 : 0;
  return n;
}

// A pair of letters that comes as one of each or not at all.
bool check_pair(const rt::ParsedLayout& p, char a, char b, const char* what, std::string& problem,
                int& line) {
  const int na = count_letter(p, a), nb = count_letter(p, b);
  // A count above 1 guarantees that the look-up of the second match finds a cell, so its line can
  // be read directly.
  if (na > 1 || nb > 1) {
    const char extra = na > 1 ? a : b;
    line = find_letter(p, extra, 1)->line;
    problem = std::string("a room holds at most one ") + what + " pair: a second \"" + extra + "\"";
    return false;
  }
  if (na != nb) {
    // Both counts are 0 or 1 by now, so unequal counts mean exactly one of the letters is there.
    const char alone = na ? a : b;
    line = find_letter(p, alone, 0)->line;
    problem = std::string(what) + " \"" + alone + "\" has no partner \"" + (na ? b : a) + "\"";
    return false;
  }
  return true;
}
}  // namespace

bool read_room_layout(rt::World& world, const std::string& text, const std::string& file,
                      RoomLayout& out, std::string& error) {
  rt::LayoutError err;
  if (!rt::parse_layout(text, file, piece_letters, {grid::columns, grid::layout_rows}, out.parsed,
                        err)) {
    error = err.text();
    return false;
  }
  const auto fail = [&](int line, const std::string& problem) {
    error = file + ":" + std::to_string(line) + ": " + problem;
    return false;
  };
  std::string problem;
  int line = 0;
  if (!check_pair(out.parsed, 'W', 'w', "wormhole", problem, line)) return fail(line, problem);
  if (!check_pair(out.parsed, 'L', 'D', "laser base", problem, line)) return fail(line, problem);
  // The pair check has passed, so a left base implies a right one and the second look-up cannot
  // give nullptr.
  if (const rt::LayoutCell* left = find_letter(out.parsed, 'L', 0)) {
    const rt::LayoutCell* right = find_letter(out.parsed, 'D', 0);
    if (left->row != right->row || left->column >= right->column) {
      return fail(right->line,
                  "the laser bases stand in one row with \"L\" left of \"D\" (cells apart)");
    }
  }
  out.pieces.clear();
  for (const auto& c : out.parsed.cells) {
    const char* kind = kind_of_letter(c.letter);
    const rt::KindId id = world.kind_named(kind);
    // A letter can be valid in the file while its kind is not registered in this world. Returning
    // here leaves the pieces of earlier cells in out, so the list is complete only when the result
    // is true.
    if (id < 0)
      return fail(c.line, std::string("pieces \"") + c.letter + "\" are not in the game yet");
    rt::LayoutItem item;
    item.kind = id;
    item.x = grid::half_cell + grid::cell * c.column;
    item.y = grid::top_row_y + grid::cell * c.row;
    if (c.frame) {
      const double frame = *c.frame;
      // The frame is captured by value because the setting is kept in the item and runs after this
      // loop has moved on.
      item.settings = [frame](rt::Instance& i) { i.image_index = frame; };
    }
    out.pieces.push_back(std::move(item));
  }
  return true;
}

}  // namespace brelvonda
