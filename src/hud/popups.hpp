// Points on their way to the score counter, and the chain popup.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

// What each popup is worth is in core/scoring.hpp; the chain counter is read at creation.
// A removed piece's points.
void points_popup(rt::World& world, double x, double y);
// A bonus row's points.
void bonus_popup(rt::World& world, double x, double y);
// A penalty.
void penalty_popup(rt::World& world, double x, double y);
// ":" and the chain counter at the screen's centre.
void chain_popup(rt::World& world);

// A points popup: grows in, flies to the counter, adds its amount to the pending points.
class puntos : public GameObject {
 public:
  double puntos_ = 0;  // the amount, "puntos" in the dump
  double delay = 0;
  double frame = 0;  // draws so far
  void create() override;
  void alarm0() override;
  void draw() override;
  void fields(rt::Fields& out) const override;

 protected:
  virtual int count_in_flight() const;
  virtual void draw_amount(double scale);
  virtual double grow_scale() const;
};

// A bonus row's popup: as the points popup, at full size from the start, in its own font.
class puntos_level_completed : public puntos {
 protected:
  int count_in_flight() const override;
  void draw_amount(double scale) override;
  double grow_scale() const override { return 1; }
};

class puntos_negativos : public GameObject {
 public:
  double puntos_ = 0;
  double tamano = 0;
  double tamano2 = 1;
  void create() override;
  void alarm0() override;
  void draw() override;
  void fields(rt::Fields& out) const override;
};

// The chain popup; it reads the chain counter at every draw.
class multiplier : public GameObject {
 public:
  double escala = 0, delay = 0, alfa = 1;
  void create() override;
  void draw() override;
  void fields(rt::Fields& out) const override;
};

}  // namespace brelvonda
