// Being written: the boxes of every look, without images yet.
#include "art/looks.hpp"

namespace art {

void add_looks(rt::SpriteBank&) {}

}  // namespace art
