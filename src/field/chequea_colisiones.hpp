// The match checker: one step after a match request it removes a vertical and a horizontal run
// of three or more through the new piece; one step later it sweeps away unsupported pieces; then
// it raises or resets the chain counter.
#pragma once

#include <array>

#include "core/object.hpp"

namespace brelvonda {

class chequea_colisiones : public GameObject {
 public:
  double xx = 0, yy = 0, ii = 0;
  std::array<rt::InstanceId, 10> tempv{};
  double total_conectadasv = 0;
  std::array<rt::InstanceId, 10> temph{};
  double total_conectadas = 0;
  double total_conectadas_aire = 0;

  void create() override;
  void alarm0() override;  // the match
  void alarm1() override;  // the unsupported sweep and the chain verdict
  void alarm2() override;  // the chain reset
  void alarm3() override;  // the chain raise
  void fields(rt::Fields& out) const override;

 private:
  void scan_row(double from, double step, double limit_excl, bool rightward);
  void remove_recorded(const std::array<rt::InstanceId, 10>& slots);
};

// Ask the match checker to resolve the field around a new piece on the next step.
void match_request(rt::World& world, double x, double y, double frame);

}  // namespace brelvonda
