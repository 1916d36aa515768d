/*
 * Turns a recorded run into a compact byte string and back, and that string into text that fits in
 * a link. encode_replay writes the head, then the inputs, and seal_replay appends a CRC-32;
 * decode_replay verifies that check before Reader parses the contents. Each input is stored
 * relative to earlier ones, as a step gap and sometimes with the last touch's height, so both
 * sides must follow the same running state. replay_bytes accepts the binary or the text form. The
 * decoding functions fill their result only on success, and otherwise give the reason in why.
 */
#include "core/replay.hpp"

#include <array>
#include <cmath>
#include <cstring>

namespace brelvonda {

namespace {

constexpr char magic[] = {'B', 'R', 'V'};
constexpr std::uint8_t format = 1;
constexpr std::uint8_t flag_layout = 1, flag_no_ads = 2, flag_reduced_flashes = 4;
// Bits 3 and 4 of the flags hold an index into speeds, whose order is therefore part of the
// format. Speed x4 has index 2 and adds 16; with reduced flashes the flags are 20.
constexpr std::uint8_t speed_shift = 3, speed_bits = 3 << speed_shift;
// The game speeds by their code in the flags.
constexpr double speeds[] = {1, 2, 4, 0};
// Sits just above the four type bits of the kind byte and says that both coordinates follow as
// full doubles.
constexpr std::uint8_t exact_coordinates = 0x10;
constexpr double whole_limit = 1e6;
// Most touches are taps on a column's centre at the height of the touch before: one byte, the
// kind byte with its top bit set and the column in its low four bits. The field's ten columns,
// 48 wide, their centres at 24 + 48 k (checked against the field's geometry by the driver).
constexpr std::uint8_t column_tap = 0x80;
constexpr int tap_columns = 10;
constexpr double tap_first_centre = 24, tap_column_width = 48;

// The column whose centre x is, or -1.
int tap_column(double x) {
  // Exact comparison works because the centres are whole numbers, which a double holds exactly: 72
  // is column 1, while 72.5 is none.
  for (int k = 0; k < tap_columns; ++k) {
    if (x == tap_first_centre + tap_column_width * k) return k;
  }
  return -1;
}
// Zero and minus zero compare equal, so the sign is compared too; a touch must come back exactly
// as it was recorded.
bool same_number(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// Table of the common reflected CRC-32, one entry for each value of a byte.
std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

// The size is separate so that the decoder can check everything before the stored CRC without
// copying it.
std::uint32_t crc32(const std::string& bytes, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = crc_table();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02 in
// hexadecimal.
void put_varint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3.
void put_zigzag(std::string& out, long long v) {
  put_varint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
// Shifting the bits out lowest byte first makes the stored form independent of the machine's byte
// order.
void put_double(std::string& out, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int k = 0; k < 8; ++k)
    out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
}
// Minus zero is turned away because the whole-number form would lose its sign.
bool whole_and_small(double v) {
  return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= whole_limit &&
         !(v == 0 && std::signbit(v));
}

// Reads the bytes before the check, each read saying whether it found what it wanted.
class Reader {
 public:
  // Keeps a reference, so the bytes must outlive the reader; end leaves out the four check bytes.
  // A failed read may already have moved the position, so callers give up at the first failure.
  Reader(const std::string& bytes, std::size_t end) : b_(bytes), end_(end) {}
  bool at_end() const { return at_ == end_; }
  bool byte(std::uint8_t& out) {
    if (at_ >= end_) return false;
    out = static_cast<std::uint8_t>(b_[at_++]);
    return true;
  }
  bool varint(std::uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t c = 0;
      if (!byte(c)) return false;
      // The tenth byte may only hold the top bit of the 64.
      if (shift == 63 && c > 1) return false;
      out |= std::uint64_t(c & 0x7F) << shift;
      if (!(c & 0x80)) return true;
    }
    return false;
  }
  // The limit must not be negative, since it is compared as unsigned. Checking before the
  // conversion keeps a huge value from turning negative.
  bool small(long long most, long long& out) {
    std::uint64_t v = 0;
    if (!varint(v) || v > std::uint64_t(most)) return false;
    out = static_cast<long long>(v);
    return true;
  }
  bool zigzag(double& out) {
    std::uint64_t v = 0;
    if (!varint(v)) return false;
    // Undoes put_zigzag: 5 is halved to 2, and its low bit of 1 flips all the bits, giving -3.
    const long long n = static_cast<long long>(v >> 1) ^ -static_cast<long long>(v & 1);
    if (n > whole_limit || n < -whole_limit) return false;
    out = static_cast<double>(n);
    return true;
  }
  bool real(double& out) {
    if (end_ - at_ < 8) return false;
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k)
      bits |= std::uint64_t(static_cast<std::uint8_t>(b_[at_++])) << (8 * k);
    std::memcpy(&out, &bits, sizeof out);
    // Infinities and NaN are refused, so no touch is placed at them.
    return std::isfinite(out);
  }
  bool text(std::string& out) {
    long long n = 0;
    // The length may not exceed the bytes left, so a false length fails here instead of reading
    // past the end.
    if (!small(static_cast<long long>(end_ - at_), n)) return false;
    out.assign(b_, at_, std::size_t(n));
    at_ += std::size_t(n);
    return true;
  }

 private:
  const std::string& b_;
  std::size_t end_;
  std::size_t at_ = 0;
};

// What a script's text command can type: printable characters, no space (it ends the word)
// and no '#' (it starts a comment), so that the script twin types the same.
bool typeable(const std::string& s) {
  for (const char c : s) {
    // Bytes above 127 are refused whether char is signed or not: they are then either negative or
    // greater than '~'.
    if (c <= ' ' || c > '~' || c == '#') return false;
  }
  return true;
}

// previous is the step of the input before, 0 for the first one. A gap of 0 means the same step,
// so only the first input must have a gap of at least 1. last_touch is null until a press or hold
// has been read.
bool read_event(Reader& r, long long previous, long long steps, const ReplayEvent* last_touch,
                ReplayEvent& e, std::string& why) {
  long long gap = 0;
  std::uint8_t kind = 0;
  if (!r.small(steps, gap) || !r.byte(kind)) {
    why = "an input's step lies outside the steps played";
    return false;
  }
  e.step = previous + gap;
  if (e.step < 1 || e.step > steps) {
    why = "an input's step lies outside the steps played";
    return false;
  }
  if (kind & column_tap) {
    // The mask keeps seven bits, not four, so a stray bit above the column makes it 16 or more and
    // is refused.
    const int column = kind & 0x7F;
    if (column >= tap_columns || last_touch == nullptr) {
      why = "a tap on a column that is none of the field's";
      return false;
    }
    e.type = ReplayEvent::Type::press;
    e.x = tap_first_centre + tap_column_width * column;
    e.y = last_touch->y;
    return true;
  }
  const bool exact = (kind & exact_coordinates) != 0;
  const std::uint8_t type = kind & 0x0F;
  // Bits 5 and 6 belong to no kind, so they must be clear, and the type is range-checked before it
  // is cast to the enum.
  if ((kind & ~(exact_coordinates | 0x0F)) != 0 || type > 4 || (exact && type != 0 && type != 1)) {
    why = "an input of an unknown kind";
    return false;
  }
  e.type = static_cast<ReplayEvent::Type>(type);
  if (e.type == ReplayEvent::Type::press || e.type == ReplayEvent::Type::hold) {
    // x is read before y, in the order encode_replay writes them; the short-circuit stops at the
    // first that fails.
    const bool read = exact ? r.real(e.x) && r.real(e.y) : r.zigzag(e.x) && r.zigzag(e.y);
    if (!read) {
      why = "a touch's place cannot be read";
      return false;
    }
    // A hold lasts at least one step and no longer than the whole run.
    if (e.type == ReplayEvent::Type::hold && (!r.small(steps, e.length) || e.length < 1)) {
      why = "a held touch's length cannot be read";
      return false;
    }
  } else if (e.type == ReplayEvent::Type::key) {
    std::uint8_t key = 0;
    if (!r.byte(key) || key > static_cast<std::uint8_t>(rt::last_key)) {
      why = "a key that is none of the game's";
      return false;
    }
    e.key = static_cast<rt::Key>(key);
  } else if (e.type == ReplayEvent::Type::text) {
    if (!r.text(e.text) || e.text.empty() || !typeable(e.text)) {
      why = "typed text that is not printable characters without a space or '#'";
      return false;
    }
  }
  return true;
}

constexpr char base64url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of base64url, or -1 for any other character, including the '=' of padded base64.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The order of the writes is the format: decode_replay reads the same fields in the same order.
// Events must be sorted by step.
std::string encode_replay(const Replay& r) {
  std::string out(magic, sizeof magic);
  out.push_back(static_cast<char>(format));
  put_varint(out, r.rules);
  put_varint(out, r.seed);
  out.push_back(static_cast<char>(r.relax ? 2 : 1));
  put_varint(out, static_cast<std::uint64_t>(r.level));
  std::uint8_t flags = 0;
  if (r.has_layout) flags |= flag_layout;
  if (r.no_ads) flags |= flag_no_ads;
  if (r.reduced_flashes) flags |= flag_reduced_flashes;
  for (std::uint8_t code = 0; code < 4; ++code) {
    if (speeds[code] == r.game_speed) flags |= std::uint8_t(code << speed_shift);
  }
  out.push_back(static_cast<char>(flags));
  if (r.has_layout) {
    put_varint(out, r.layout.size());
    out += r.layout;
  }
  put_varint(out, static_cast<std::uint64_t>(r.steps));
  long long previous = 0;
  const ReplayEvent* last_touch = nullptr;
  for (const ReplayEvent& e : r.events) {
    // A step lower than the one before would wrap to a huge gap, which read_event refuses.
    put_varint(out, static_cast<std::uint64_t>(e.step - previous));
    previous = e.step;
    auto kind = static_cast<std::uint8_t>(e.type);
    const bool touch = e.type == ReplayEvent::Type::press || e.type == ReplayEvent::Type::hold;
    // Taken before last_touch moves on, so that a press is compared with the touch before it and
    // not with itself.
    const ReplayEvent* before = last_touch;
    if (touch) last_touch = &e;
    // A press at x 168 with the height of the touch before is column 3, since 24 + 3*48 = 168, and
    // is written as the single byte 83 in hexadecimal. The first touch always takes the long form,
    // having no height to borrow.
    if (e.type == ReplayEvent::Type::press && before && same_number(e.y, before->y) &&
        tap_column(e.x) >= 0) {
      out.push_back(static_cast<char>(column_tap | tap_column(e.x)));
      continue;
    }
    // One coordinate that is fractional or too large sends both as doubles, 16 bytes, because the
    // kind byte has a single bit for the pair.
    const bool exact = touch && !(whole_and_small(e.x) && whole_and_small(e.y));
    if (exact) kind |= exact_coordinates;
    out.push_back(static_cast<char>(kind));
    if (touch && exact) {
      put_double(out, e.x);
      put_double(out, e.y);
    } else if (touch) {
      put_zigzag(out, static_cast<long long>(e.x));
      put_zigzag(out, static_cast<long long>(e.y));
    }
    if (e.type == ReplayEvent::Type::hold) put_varint(out, static_cast<std::uint64_t>(e.length));
    if (e.type == ReplayEvent::Type::key) out.push_back(static_cast<char>(e.key));
    if (e.type == ReplayEvent::Type::text) {
      put_varint(out, e.text.size());
      out += e.text;
    }
  }
  return seal_replay(out);
}

// Appends the CRC lowest byte first, the order in which decode_replay puts it together again.
std::string seal_replay(std::string body) {
  const std::uint32_t check = crc32(body, body.size());
  for (int k = 0; k < 4; ++k)
    body.push_back(static_cast<char>((check >> (8 * k)) & 0xFF));
  return body;
}

// The check comes before the format number, so a damaged format byte is reported as damage and not
// as another format. This relies on every format keeping its number in the fourth byte and its CRC
// in the last four.
bool decode_replay(const std::string& bytes, Replay& out, std::string& why) {
  if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0) {
    why = "not a replay (it does not begin as one)";
    return false;
  }
  // At least eight bytes are needed here, or the subtraction and the indexing below would leave
  // the string.
  if (bytes.size() < sizeof magic + 1 + 4) {
    why = "truncated: it ends before its check";
    return false;
  }
  const auto version = static_cast<std::uint8_t>(bytes[sizeof magic]);
  const std::size_t end = bytes.size() - 4;
  std::uint32_t check = 0;
  for (int k = 0; k < 4; ++k)
    check |= std::uint32_t(static_cast<std::uint8_t>(bytes[end + k])) << (8 * k);
  if (check != crc32(bytes, end)) {
    why = "damaged or truncated: its check does not match its contents";
    return false;
  }
  if (version != format) {
    why = "a replay of format " + std::to_string(version) +
          ", which this build does not read (it " + "reads format " + std::to_string(format) + ")";
    return false;
  }
  Reader r(bytes, end);
  std::uint8_t skip = 0;
  // Steps over the magic and the format byte, four in all, which are already verified.
  for (std::size_t k = 0; k <= sizeof magic; ++k)
    r.byte(skip);
  Replay rp;
  std::uint64_t rules = 0;
  std::uint8_t mode = 0, flags = 0;
  long long level = 0;
  // The reads run left to right in the order of the head's fields. rules is limited to 32 bits
  // before it is narrowed.
  if (!r.varint(rules) || rules > 0xFFFFFFFFu || !r.varint(rp.seed) || !r.byte(mode) ||
      !r.small(50, level) || !r.byte(flags)) {
    why = "malformed: its head cannot be read";
    return false;
  }
  rp.rules = static_cast<unsigned>(rules);
  if (mode != 1 && mode != 2) {
    why = "malformed: the mode is neither arcade nor relax";
    return false;
  }
  if (level < 1) {
    why = "malformed: the level is not 1 to 50";
    return false;
  }
  // Bits 5 to 7 have no meaning in this format, so a replay that sets one is refused rather than
  // played with something ignored.
  if ((flags & ~(flag_layout | flag_no_ads | flag_reduced_flashes | speed_bits)) != 0) {
    why = "malformed: unknown flags";
    return false;
  }
  rp.relax = mode == 2;
  rp.level = static_cast<int>(level);
  rp.has_layout = (flags & flag_layout) != 0;
  rp.no_ads = (flags & flag_no_ads) != 0;
  rp.reduced_flashes = (flags & flag_reduced_flashes) != 0;
  // Two bits give 0 to 3, so the index always falls inside the table.
  rp.game_speed = speeds[(flags & speed_bits) >> speed_shift];
  if (rp.has_layout && !r.text(rp.layout)) {
    why = "malformed: its layout cannot be read";
    return false;
  }
  if (!r.small(replay_most_steps, rp.steps)) {
    why = "malformed: the steps played are not a number up to " + std::to_string(replay_most_steps);
    return false;
  }
  long long previous = 0;
  // An index and not a pointer, because push_back may move the events; the pointer is made afresh
  // for each input.
  std::size_t last_touch = 0;  // one past it; 0 for none yet
  // No count of inputs is stored: they run up to the check, and one cut off partway fails in
  // read_event.
  while (!r.at_end()) {
    ReplayEvent e;
    std::string problem;
    const ReplayEvent* touch = last_touch ? &rp.events[last_touch - 1] : nullptr;
    if (!read_event(r, previous, rp.steps, touch, e, problem)) {
      why = "malformed: input " + std::to_string(rp.events.size() + 1) + ": " + problem;
      return false;
    }
    previous = e.step;
    rp.events.push_back(std::move(e));
    // Read from the stored event, since e has been moved from.
    const ReplayEvent::Type t = rp.events.back().type;
    if (t == ReplayEvent::Type::press || t == ReplayEvent::Type::hold) {
      last_touch = rp.events.size();
    }
  }
  out = std::move(rp);
  return true;
}

// Three bytes become four characters, without padding: one byte left over gives two characters,
// and two give three.
std::string replay_text(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = std::uint32_t(static_cast<std::uint8_t>(bytes[i])) << 16 |
                            std::uint32_t(static_cast<std::uint8_t>(bytes[i + 1])) << 8 |
                            std::uint32_t(static_cast<std::uint8_t>(bytes[i + 2]));
    for (int k = 3; k >= 0; --k)
      out.push_back(base64url[(v >> (6 * k)) & 63]);
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    std::uint32_t v = std::uint32_t(static_cast<std::uint8_t>(bytes[i])) << 16;
    if (left == 2) v |= std::uint32_t(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    out.push_back(base64url[(v >> 18) & 63]);
    out.push_back(base64url[(v >> 12) & 63]);
    if (left == 2) out.push_back(base64url[(v >> 6) & 63]);
  }
  return out;
}

bool replay_from_text(const std::string& text, std::string& bytes, std::string& why) {
  std::size_t from = 0, to = text.size();
  const std::string mark = "#replay=";
  // The last mark counts, so a whole link can be given and whatever precedes the mark is dropped.
  // Without a mark the whole text is taken.
  const std::size_t at = text.rfind(mark);
  if (at != std::string::npos) from = at + mark.size();
  while (from < to && blank(text[from]))
    ++from;
  while (to > from && blank(text[to - 1]))
    --to;
  if (from == to) {
    why = "not a replay: it is empty";
    return false;
  }
  // Checking every character first lets the decoding loop below use the values without a test for
  // -1.
  for (std::size_t i = from; i < to; ++i) {
    if (base64_value(text[i]) < 0) {
      why = "not a replay: its text holds a character that is none of the form's";
      return false;
    }
  }
  // A remainder of one character carries only 6 bits, less than a byte, so replay_text never
  // produces that length.
  if ((to - from) % 4 == 1) {
    why = "not a replay: its text is cut short";
    return false;
  }
  std::string b;
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int v = base64_value(text[i]);
    // Bits already used are shifted out at the top; only the lowest ones, as many as bits says,
    // are still waiting.
    acc = (acc << 6) | std::uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      b.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // The bits left over past the last byte are always written as 0.
  if ((acc & ((1u << bits) - 1)) != 0) {
    why = "not a replay: its text does not end as the form does";
    return false;
  }
  bytes = std::move(b);
  return true;
}

// The three letters alone are passed on as binary, so that decode_replay reports them as
// truncated.
bool replay_bytes(const std::string& contents, std::string& bytes, std::string& why) {
  // The text form may begin with the same three letters; the binary's fourth byte, its format,
  // is never a character of the text.
  if (contents.size() >= sizeof magic && std::memcmp(contents.data(), magic, sizeof magic) == 0 &&
      (contents.size() == sizeof magic || base64_value(contents[sizeof magic]) < 0)) {
    bytes = contents;
    return true;
  }
  return replay_from_text(contents, bytes, why);
}

bool replay_from_file_text(const std::string& contents, Replay& out, std::string& why) {
  std::string bytes;
  // When replay_bytes fails, decode_replay does not run and the first reason stays in why.
  return replay_bytes(contents, bytes, why) && decode_replay(bytes, out, why);
}

}  // namespace brelvonda
