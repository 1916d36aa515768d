// The sound card, fed each step's mixed samples (44100 Hz, stereo, int16) through SDL's queue.
// The queue is kept short so sound stays with the picture; with no sound card nothing plays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class AudioQueue {
 public:
  AudioQueue() = default;
  ~AudioQueue();
  AudioQueue(const AudioQueue&) = delete;
  AudioQueue& operator=(const AudioQueue&) = delete;

  // Open the default device; false, with the reason in error, when there is none.
  bool open(std::string& error);
  bool is_open() const { return device_ != 0; }

  // Queue one step's interleaved stereo frames.
  void push(const std::vector<std::int16_t>& samples);
  void pause(bool paused);

 private:
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace desktop
