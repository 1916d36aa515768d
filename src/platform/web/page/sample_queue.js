// The game's stereo samples (44100 Hz) waiting for the sound card, read out at the card's own
// rate. It holds only a few steps of sound: when more pile up (the card runs slower than the
// steps, or the page stalled) the oldest go, so sound stays with the picture and the queue
// never grows. Playing starts once two steps are in, and starts again that way after the queue
// ran dry, so a late step costs one gap rather than a crackle at every frame.
// Loaded by the page and by the audio worklet, which share it through globalThis.
"use strict";

class SampleQueue {
  // inRate: the game's rate; outRate: the card's; frames are stereo sample pairs.
  constructor(inRate, outRate) {
    const step = 735;  // one step of the game
    this.start = 2 * step;
    this.most = 4 * step;
    this.capacity = 8 * step;
    this.buffer = new Float32Array(this.capacity * 2);
    this.head = 0;  // first waiting frame
    this.size = 0;  // frames waiting
    this.ratio = inRate / outRate;  // game frames per card frame
    this.fraction = 0;  // how far the read point is past the head frame
    this.playing = false;
  }

  // Interleaved left, right samples in -1..1.
  push(samples) {
    const frames = samples.length >> 1;
    for (let i = 0; i < frames; i++) {
      if (this.size === this.capacity) this.drop(1);
      const at = ((this.head + this.size) % this.capacity) * 2;
      this.buffer[at] = samples[2 * i];
      this.buffer[at + 1] = samples[2 * i + 1];
      this.size++;
    }
    if (this.size > this.most) this.drop(this.size - this.start);
    if (!this.playing && this.size >= this.start) this.playing = true;
  }

  // Fill the card's two channels; silence while there is nothing to play.
  pull(left, right) {
    const b = this.buffer;
    for (let i = 0; i < left.length; i++) {
      if (!this.playing || this.size === 0) {
        this.playing = false;
        left[i] = 0;
        right[i] = 0;
        continue;
      }
      // Between the head frame and the next, where the rates differ.
      const a = this.head * 2;
      const n = (this.size > 1 ? (this.head + 1) % this.capacity : this.head) * 2;
      const f = this.fraction;
      left[i] = b[a] + (b[n] - b[a]) * f;
      right[i] = b[a + 1] + (b[n + 1] - b[a + 1]) * f;
      this.fraction += this.ratio;
      const whole = Math.floor(this.fraction);
      this.fraction -= whole;
      this.drop(whole);
    }
  }

  clear() {
    this.drop(this.size);
    this.fraction = 0;
    this.playing = false;
  }

  drop(frames) {
    const n = Math.min(frames, this.size);
    this.head = (this.head + n) % this.capacity;
    this.size -= n;
  }
}

globalThis.SampleQueue = SampleQueue;
