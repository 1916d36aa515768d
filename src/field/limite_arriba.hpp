// Along the top edge, reaching far above it: a shot that meets it attaches on the top row.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class limite_arriba : public GameObject {};

}  // namespace brelvonda
