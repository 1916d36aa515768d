// The interstitial advert service. The local one stands in for a real network: a load
// completes some steps later and posts an "interstitial_load" notification.
#pragma once

#include <optional>
#include <string>

#include "platform/notification.hpp"
#include "platform/trace.hpp"

namespace rt {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void init() = 0;
  virtual void init_interstitial(const std::string& unit_id) = 0;
  virtual bool is_loaded() = 0;
  virtual void load() = 0;
  virtual void show() = 0;
  // Once a step, before the events: a load in progress may complete, and the notification
  // it posts is returned for the world to deliver.
  virtual std::optional<Notification> advance() = 0;
};

class LocalAdService : public AdService {
 public:
  // load_steps: how long a load takes; never_loads: the service of --no-ads, which answers
  // every call and never has an advert.
  // Every call is traced to trace.
  explicit LocalAdService(Trace& trace, int load_steps = 120, bool never_loads = false)
      : trace_(trace), load_steps_(load_steps), never_loads_(never_loads) {}
  void init() override;
  void init_interstitial(const std::string& unit_id) override;
  bool is_loaded() override;
  void load() override;
  void show() override;
  std::optional<Notification> advance() override;

 private:
  Trace& trace_;
  int load_steps_;
  bool never_loads_;
  std::string unit_id_;
  bool loaded_ = false;
  int loading_left_ = -1;
};

}  // namespace rt
