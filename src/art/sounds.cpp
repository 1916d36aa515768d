// Being written: no sounds yet.
#include "art/sounds.hpp"

namespace art {

void add_sounds(rt::SoundBank&) {}

}  // namespace art
