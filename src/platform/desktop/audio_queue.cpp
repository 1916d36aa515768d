#include "platform/desktop/audio_queue.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

// The sound libraries under SDL write their own complaints to stderr when there is no sound
// card (eight lines from the ALSA library alone); the player gets our one line instead, so
// stderr points at /dev/null while the device is opened.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

constexpr int rate = 44100;
constexpr int channels = 2;
constexpr Uint32 bytes_per_frame = channels * sizeof(std::int16_t);
// Past this much waiting sound (about 100 ms) a step's samples are skipped, so a sound card
// that plays slower than the steps run never leaves the sound behind the picture.
constexpr Uint32 most_queued = rate / 10 * bytes_per_frame;
// Sound put ahead when the queue has run dry (at start and after a hitch), so the card's
// next pulls find samples waiting instead of gaps between steps.
constexpr Uint32 lead_frames = 1024;

}  // namespace

AudioQueue::~AudioQueue() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioQueue::open(std::string& error) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = channels;
  want.samples = 512;
  // No changes allowed: SDL converts if the card wants another format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioQueue::push(const std::vector<std::int16_t>& samples) {
  if (!device_ || samples.empty()) return;
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued > most_queued) return;
  if (queued == 0) {
    const std::vector<std::int16_t> lead(std::size_t(lead_frames) * channels, 0);
    SDL_QueueAudio(device_, lead.data(), Uint32(lead.size() * sizeof(std::int16_t)));
  }
  SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(std::int16_t)));
}

void AudioQueue::pause(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace desktop
