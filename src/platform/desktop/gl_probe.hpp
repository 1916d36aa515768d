// Which OpenGL driver a window of this process would get, asked in a child process: loading a
// driver that draws on the processor costs some 70 MB that unloading it never gives back, so
// the game itself only loads OpenGL once the child has found a real graphics card.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

class GlProbe {
 public:
  GlProbe() = default;
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // Start asking. Before SDL's video is started: the child opens its own display connection,
  // and the process must have no other threads yet.
  void start();
  // The driver's GL_RENDERER, once the child has answered (after a few seconds at most); empty
  // when there is no OpenGL, or no answer.
  std::string renderer();

 private:
  // Wait for the child to end; exiting: it has closed its end, so it ends by itself.
  void reap(bool exiting);

  pid_t child_ = -1;
  int from_child_ = -1;
};

}  // namespace desktop
