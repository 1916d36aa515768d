// The sound card's side of the game's sound: samples posted by the page wait in a SampleQueue
// (sample_queue.js, loaded into the worklet first) and are played at the card's rate.
"use strict";

class BrelvondaOut extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = new globalThis.SampleQueue(44100, sampleRate);
    this.port.onmessage = (e) => {
      if (e.data === "clear") {
        this.queue.clear();
      } else {
        this.queue.push(e.data);
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    if (out.length > 0) this.queue.pull(out[0], out.length > 1 ? out[1] : out[0]);
    return true;
  }
}

registerProcessor("brelvonda-out", BrelvondaOut);
