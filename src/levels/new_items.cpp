/*
 * Puts an item's card and a sample piece on screen for ten chosen levels, and does nothing for the
 * others. Most cases go through card_and_piece, which makes both, slides them in and puts a
 * rayo_new_item at the piece's resting point. Levels 19 and 44 are written out because the first
 * dresses a bola in another sprite and the second needs two bases beside its card.
 */
#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/hipervelocidad.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"
#include "fx/rayo_new_item.hpp"
#include "levels/cartel_select_level.hpp"

namespace brelvonda {

namespace {
struct Rest {
  double x, y;
};

// Slide in from the right to a resting point, as the cards and pieces do.
void slide_to(rt::Instance& i, Rest r) {
  // The start and end heights are the same, so the movement is purely horizontal: {240, 235} runs
  // from (960, 235) to (240, 235) in 30 steps.
  i.tween_move(960, r.y, r.x, r.y, 30, rt::Ease::back_out);
}

// Card and Piece are given explicitly by the caller, in that order, and the two resting points
// follow the same order.
template <class Card, class Piece>
void card_and_piece(rt::World& w, Rest card_at, Rest piece_at) {
  auto& card = w.create<Card>(1000, 1000);
  auto& piece = w.create<Piece>(1000, 1000);
  slide_to(card, card_at);
  slide_to(piece, piece_at);
  // Made last and directly at the resting point, so it is not part of the slide.
  w.create<rayo_new_item>(piece_at.x, piece_at.y);
}
}  // namespace

void introduce_new_item(rt::World& w, double level) {
  // The cast drops a fraction: a level of 4.7 would select case 4.
  switch (static_cast<int>(level)) {
    case 4:
      card_and_piece<item_bomba, bomba>(w, {240, 235}, {235, 188});
      break;
    case 6:
      card_and_piece<item_roca, roca>(w, {240, 235}, {226, 190});
      break;
    case 9:
      card_and_piece<item_mezclar, mezclar>(w, {240, 235}, {231, 188});
      break;
    case 14:
      card_and_piece<item_agujero, agujero_de_gusano1>(w, {240, 235}, {231, 174});
      break;
    case 19: {
      auto& card = w.create<item_bomba_vertical>(1000, 1000);
      auto& ball = w.create<bola>(1000, 1000);
      ball.sprite_index = w.sprite("spr_bomba_vertical");
      ball.image_speed = 0.5;
      slide_to(card, {240, 216});
      slide_to(ball, {231, 141});
      w.create<rayo_new_item>(231, 141);
      break;
    }
    case 24:
      card_and_piece<item_hipervelocidad, hipervelocidad>(w, {240, 216}, {235, 146});
      break;
    case 29:
      card_and_piece<item_tiempo, tiempo>(w, {240, 240}, {243, 190});
      break;
    case 34:
      card_and_piece<item_muelle, muelle>(w, {240, 233}, {242, 180});
      break;
    case 39:
      card_and_piece<item_multirayo, multirayo>(w, {240, 223}, {233, 156});
      break;
    case 44: {
      // The bases come first, so that the sparkles made after them show only their streams.
      auto& left = w.create<base_rayo_izquierda>(1000, 1000);
      auto& right = w.create<base_rayo_derecha>(1000, 1000);
      auto& card = w.create<item_rayo>(1000, 1000);
      slide_to(card, {240, 249});
      // The bases rest 96 to either side of the card's x of 240.
      slide_to(left, {144, 216});
      slide_to(right, {336, 216});
      w.create<rayo_new_item>(144, 216);
      w.create<rayo_new_item>(336, 216);
      break;
    }
    default:
      break;
  }
}

}  // namespace brelvonda
