// The game's short sound cues, each made from the synthesiser's parts. Every cue starts and ends
// in silence and peaks below full scale.
#pragma once

#include "art/synth.hpp"

namespace art::synth {

Wave shot_blip();         // a ball collected or shot
Wave burst_pop();         // balls burst
Wave bomb_boom();         // a bomb goes off
Wave chain_arpeggio();    // a chain rises
Wave demon_laugh(int n);  // the shuffle piece's five laughs and growls, n = 1..5
Wave wormhole_warble();   // a wormhole is blocked
Wave spring_boing();      // a spring bounce
Wave electric_buzz();     // the multi-lightning charging: exactly one second
Wave hurry_alarm();       // the hurry-up alert
Wave sad_phrase();        // level failed
Wave bonus_chime();       // a bonus row counted
Wave thunder();           // thunder on rainy levels
Wave danger_tone();       // the field nears the red line

}  // namespace art::synth
