// The start-up object: runs once, in the first room, and opens the menu.
#pragma once

#include "platform/instance.hpp"

namespace brelvonda {

class vars : public rt::Instance {
 public:
  void create() override;
};

}  // namespace brelvonda
