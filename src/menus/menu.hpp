// The menu screen: the title, the two play buttons, the sound toggle and the share button.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class titulo : public GameObject {
 public:
  void create() override;
};

class btn_play_relax : public GameObject {
 public:
  void press() override;
};

class btn_play_arcade : public GameObject {
 public:
  void create() override;
  void press() override;
};

// Frame 0 while sound is on, frame 1 while it is off.
class btn_musica : public GameObject {
 public:
  void create() override;
  void press() override;
};

class btn_share : public GameObject {
 public:
  void create() override;
};

}  // namespace brelvonda
