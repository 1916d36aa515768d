// The run loop: events in, 60 steps a second, each step's sound queued and the last frame of
// the steps due shown; paused while the window is away. In a level the game's own pause screen
// then shows and waits for its buttons; elsewhere the game waits, once the window is back, until
// the next tap or key (the "Paused" overlay says so). Ended by closing the window or by the game.
#include "platform/desktop/desktop.hpp"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/desktop/audio_queue.hpp"
#include "platform/desktop/frame_pacer.hpp"
#include "platform/desktop/gamepads.hpp"
#include "platform/desktop/gl_probe.hpp"
#include "platform/desktop/input_map.hpp"
#include "platform/desktop/window.hpp"
#include "platform/exit_signals.hpp"
#include "platform/frontend/pause.hpp"
#include "platform/frontend/pause_overlay.hpp"
#include "platform/frontend/pointers.hpp"
#include "platform/frontend/replay_bar.hpp"
#include "platform/frontend/software_gl.hpp"

namespace desktop {

namespace {

int no_display(const std::string& reason) {
  std::cerr << "brelvonda: there is no display to open the game's window on (" << reason
            << ").\n"
               "Play it in a desktop session, or without a window through the headless "
               "driver: ./play --headless --help\n";
  return 1;
}

// Whether the player can see and reach the window; the game only runs while both hold.
struct Presence {
  bool focused = true;
  bool shown = true;
  bool active() const { return focused && shown; }
};

// A tap, a click or a key: what ends a pause.
bool wakes(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      return e.button.which != SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
      return true;
    case SDL_KEYDOWN:
      return !e.key.repeat;
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

// What a window event changes; true when the frame must be shown again.
bool window_event(const SDL_WindowEvent& w, Presence& presence) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      presence.focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      presence.focused = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      presence.shown = false;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      presence.shown = true;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      break;
  }
  return false;
}

// A key of the player's while a replay plays: what it does to the replay, if anything.
std::optional<frontend::ReplayWatch::Control> replay_control(const SDL_Event& e) {
  using Control = frontend::ReplayWatch::Control;
  if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
  switch (e.key.keysym.sym) {
    case SDLK_1:
    case SDLK_KP_1:
      return Control::speed_1;
    case SDLK_2:
    case SDLK_KP_2:
      return Control::speed_2;
    case SDLK_4:
    case SDLK_KP_4:
      return Control::speed_4;
    case SDLK_SPACE:
    case SDLK_p:
      return Control::pause;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return Control::leave;
    default:
      return std::nullopt;
  }
}

class Frontend {
 public:
  Frontend(rt::World& world, const Playback* playback) : world_(world), playback_(playback) {
    if (playback_) watch_.emplace(playback_->steps);
  }
  // The world outlives the window: it must not keep drawing into a frame that is gone.
  ~Frontend() {
    if (making_.joinable()) making_.join();
    world_.set_frame_target(nullptr);
    world_.set_audio_output(false);
  }
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // The sound device, and the first step drawn into the frame the window shows first: before
  // the window, so that what the first step makes (the menu's looks) is made while the graphics
  // card is still being asked about, and the window's first picture is the game's.
  void first_step() {
    frame_ = rt::Image(world_.room_width(), world_.room_height(), rt::pack_rgba(0, 0, 0, 255));
    world_.set_frame_target(&frame_);
    std::string audio_error;
    if (audio_.open(audio_error)) {
      world_.set_audio_output(true);
    } else {
      std::cerr << "brelvonda: no sound device (" << audio_error << "); playing without sound\n";
    }
    step();
  }

  bool open(bool use_renderer, std::string& error) {
    return window_.open("Brelvonda", frame_.width, frame_.height, use_renderer, error);
  }

  void run() {
    SDL_DisableScreenSaver();
    show();
    // The looks and sounds left to their first use are made while the menu runs, so that the
    // first level does not wait for them; one it uses sooner waits for exactly those.
    making_ = std::thread([&sprites = world_.sprites(), &sounds = world_.sounds()] {
      sprites.make_all();
      sounds.make_all();
    });
    pacer_.restart();
    while (!quit_ && !world_.ended() && !rt::exit_signal()) {
      if (!handle_events()) continue;
      const int steps = pacer_.due();
      bool stepped = false;
      for (int n = 0; n < steps && !world_.ended(); ++n) {
        // A replay plays as many of its steps as its speed asks, none while it is paused.
        const int each = watch_ ? watch_->steps_now() : 1;
        for (int k = 0; k < each && !world_.ended(); ++k)
          step();
        stepped = stepped || each > 0;
        if (watch_) replay_ended();
      }
      // Steps caught up after a hitch are not each shown: only the last one is seen.
      if (steps > 0 && (stepped || watch_)) {
        show();
      } else {
        pacer_.wait();
      }
    }
    SDL_EnableScreenSaver();
  }

 private:
  bool running() const { return presence_.active() && !pause_.paused(); }

  // Take every waiting event (waiting for one while the game is paused); false while paused.
  bool handle_events() {
    const bool was_running = running();
    const bool was_active = presence_.active();
    SDL_Event e;
    bool redraw = false;
    bool got = was_running ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, 100);
    while (got) {
      if (e.type == SDL_QUIT) quit_ = true;
      if (e.type == SDL_WINDOWEVENT && e.window.windowID == window_.id()) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        redraw = window_event(e.window, presence_) || redraw;
      }
      // Pads come and go whether or not the game runs.
      const bool device =
          e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED;
      if (device) {
        pads_.handle(e, pointers_);
      } else if (watch_) {
        // Watching: the player's keys steer the replay; their taps never reach the game.
        if (const auto control = replay_control(e); control && presence_.active()) {
          watch_->press(*control);
          if (watch_->left()) quit_ = true;
          redraw = true;
        }
      } else if (presence_.active() && !(wakes(e) && pause_.wake())) {
        // A press on a control beside the field is the control's alone: its key, never a touch.
        rt::Key key{};
        if (on_control(e, key)) {
          pointers_.key(key);
        } else if (!pads_.handle(e, pointers_)) {
          map_input(e, window_, pointers_);
        }
      }
      got = SDL_PollEvent(&e);
    }
    // P or a pad's start button pauses as leaving the window does.
    if (pointers_.take_key(rt::Key::pause) && running()) went_away();
    if (was_active && !presence_.active()) went_away();
    if (redraw && watch_) {
      show();
    } else if (redraw) {
      window_.redraw();
    }
    if (!was_running && running()) go_on();
    return running();
  }

  bool on_control(const SDL_Event& e, rt::Key& key) const {
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
             window_.control_at(e.button.x + 0.5, e.button.y + 0.5, key);
    }
    if (e.type == SDL_FINGERDOWN) {
      return window_.control_at_normalised(e.tfinger.x, e.tfinger.y, key);
    }
    return false;
  }

  void went_away() {
    // Ups that happen elsewhere never reach this window.
    pointers_.release_all();
    audio_.pause(true);
    if (watch_) {
      // A replay waits where it stands, and never opens the game's pause screen (that would
      // be an input of the player's).
      if (!watch_->paused()) watch_->press(frontend::ReplayWatch::Control::pause);
      show();
      return;
    }
    if (world_.pause_from_frontend()) {
      // The game froze itself under its own pause screen, which shows at once and takes the
      // taps when the player is back; the touches that were down go with the focus.
      pointers_.take_frame();
      world_.step({});
      window_.show_controls(world_.side_controls());
      window_.show(frame_);
      // Paused by a key with the window still there: the frozen game is silent on its own, and
      // its sound must go on when it resumes.
      if (presence_.active()) audio_.pause(false);
      return;
    }
    pause_.away();
    frontend::draw_pause_overlay(world_, frame_, paused_frame_);
    window_.show(paused_frame_);
  }

  void go_on() {
    // Continue where it stopped: the time away is not owed.
    pacer_.restart();
    audio_.pause(false);
    show();
  }

  void step() {
    // A room of another size draws into a frame of its size from the step after it came.
    if (frame_.width != world_.room_width() || frame_.height != world_.room_height()) {
      frame_ = rt::Image(world_.room_width(), world_.room_height(), rt::pack_rgba(0, 0, 0, 255));
    }
    rt::InputFrame input = pointers_.take_frame();
    if (watch_) {
      input = playback_->input(watch_->step() + 1);
      watch_->played();
    }
    world_.step(input);
    // A replay takes no press of the player's: its controls stay away.
    window_.show_controls(watch_ ? std::vector<rt::SideControl>{} : world_.side_controls());
    if (audio_.is_open()) audio_.push(world_.audio_out());
  }

  // The frame, under the replay's bar while one is watched.
  void show() {
    if (!watch_) {
      window_.show(frame_);
      return;
    }
    frontend::draw_replay_bar(world_, *watch_, frame_, shown_frame_);
    window_.show(shown_frame_);
  }

  void replay_ended() {
    if (!watch_->over() || ended_said_) return;
    ended_said_ = true;
    if (playback_->at_end) playback_->at_end();
  }

  rt::World& world_;
  Window window_;
  AudioQueue audio_;
  FramePacer pacer_;
  frontend::PointerTracker pointers_;
  Gamepads pads_;
  Presence presence_;
  frontend::PauseGate pause_;
  rt::Image frame_;
  rt::Image paused_frame_;
  std::thread making_;
  bool quit_ = false;
  const Playback* playback_;
  std::optional<frontend::ReplayWatch> watch_;
  rt::Image shown_frame_;
  bool ended_said_ = false;
};

// A render driver the player asked for by name is theirs to choose.
bool renderer_asked() {
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  return asked && *asked;
}

// The one question of the process, asked once.
struct Probe {
  GlProbe probe;
  bool asked = false;
};
Probe& probe() {
  static Probe p;
  return p;
}

// Whether to show the window through SDL's renderer: with a real graphics card, or when the
// player chose a render driver; not when the only OpenGL draws on the processor.
bool use_renderer() {
  if (renderer_asked()) return true;
  const std::string gl = probe().probe.renderer();
  return !gl.empty() && !frontend::is_software_gl(gl);
}

}  // namespace

void look_for_graphics_card() {
  if (probe().asked || renderer_asked()) return;
  probe().asked = true;
  probe().probe.start();
}

int run(rt::World& world, const std::string& first_room, const Playback* playback) {
  look_for_graphics_card();
  set_input_hints();
#ifdef SDL_HINT_APP_NAME
  // The name the sound server and the power manager show for us.
  SDL_SetHint(SDL_HINT_APP_NAME, "Brelvonda");
#endif
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return no_display(SDL_GetError());
  // Without controller support the game plays from the keyboard and the mouse alone.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "brelvonda: no gamepads (" << SDL_GetError() << ")\n";
  }
  // After the events' start, in place of its own catching of two of them: each of the signals to
  // end leaves the loop, and the saves are stored before the program goes.
  rt::catch_exit_signals();
  std::string video_error;
  if (!start_video(video_error)) {
    SDL_Quit();
    return no_display(video_error);
  }
  world.start(first_room);
  int code = 0;
  {
    Frontend frontend(world, playback);
    frontend.first_step();
    std::string error;
    if (frontend.open(use_renderer(), error)) {
      frontend.run();
    } else {
      code = no_display(error);
    }
  }
  SDL_Quit();
  if (code == 0 && rt::exit_signal()) code = 128 + rt::exit_signal();
  return code;
}

}  // namespace desktop
