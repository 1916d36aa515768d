#include "platform/desktop/gl_probe.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/desktop/window.hpp"

namespace desktop {

namespace {

// Long enough for a driver that compiles its shaders on first use (about 0.1 s here).
constexpr int answer_ms = 3000;
constexpr unsigned gl_renderer = 0x1F01;

// In the child: open a hidden OpenGL window, write the renderer's name, and end without
// running anything of the parent's (no destructors, no exit handlers).
[[noreturn]] void answer(int to_parent) {
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  std::string error;
  if (SDL_Init(SDL_INIT_EVENTS) == 0 && start_video(error)) {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    const auto get =
        context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = get ? get(gl_renderer) : nullptr;
    if (name) {
      const std::string text(reinterpret_cast<const char*>(name));
      [[maybe_unused]] const ssize_t n = write(to_parent, text.data(), text.size());
    }
  }
  _exit(0);
}

}  // namespace

GlProbe::~GlProbe() {
  reap(false);
}

void GlProbe::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    answer(fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  child_ = pid;
  from_child_ = fds[0];
}

std::string GlProbe::renderer() {
  std::string text;
  if (from_child_ < 0) return text;
  // The answer ends when the child closes its end as it exits; a child that hangs is let go.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(answer_ms);
  pollfd p{from_child_, POLLIN, 0};
  char buffer[256];
  bool ended = false;
  for (Clock::time_point now = Clock::now(); now < deadline && text.size() < 4096;
       now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (poll(&p, 1, int(left.count())) <= 0) break;
    const ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n <= 0) {
      ended = n == 0;
      break;
    }
    text.append(buffer, std::size_t(n));
  }
  if (!ended) text.clear();
  reap(ended);
  return text;
}

void GlProbe::reap(bool exiting) {
  if (from_child_ >= 0) close(from_child_);
  from_child_ = -1;
  if (child_ <= 0) return;
  // A child that has not said everything by now is stopped, not waited for.
  if (!exiting) kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  child_ = -1;
}

}  // namespace desktop
