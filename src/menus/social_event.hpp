// Listens to the advert service.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class social_event : public GameObject {
 public:
  void create() override;
  void async_event(const rt::Notification& note) override;
};

}  // namespace brelvonda
