#include "app/headless.hpp"

#include <algorithm>
#include <iostream>

#include "app/replay_run.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "app/session.hpp"
#include "platform/exit_signals.hpp"
#include "platform/raster/png.hpp"
#include "platform/storage.hpp"
#include "platform/wav.hpp"

namespace app {

namespace {
bool save(const std::string& path, const std::string& text) {
  if (write_output_file(path, text)) return true;
  std::cerr << "brelvonda: " << path << ": cannot write the file\n";
  return false;
}
}  // namespace

int run_headless(const DriverOptions& given) {
  DriverOptions o = given;
  // A signal to end stops the run between two steps; its saves and its trace are then kept as at
  // a normal end (the dump, screenshot and sound of a last step it never reached are not written).
  rt::catch_exit_signals();
  std::vector<ScriptCommand> script;
  std::string error;
  std::unique_ptr<rt::Storage> storage;
  long long replay_steps = -1;
  if (!o.watch.empty()) {
    // A replay plays its own game on a progress of its own: it saves nothing of the player's.
    brelvonda::Replay replay;
    if (!read_replay_file(o.watch, replay, error) || !check_rules(o.watch, replay, error)) {
      std::cerr << "brelvonda: " << error << "\n";
      return 2;
    }
    o = watch_options(o, replay);
    script = replay_commands(replay);
    replay_steps = replay.steps;
    storage = std::make_unique<rt::MemoryStorage>();
  }
  if (!o.input.empty()) {
    std::string text;
    if (!read_input_file(o.input, largest_input, text, error)) {
      std::cerr << "brelvonda: --input: " << error << "\n";
      return 2;
    }
    if (!parse_script(text, o.input, script, error)) {
      std::cerr << "brelvonda: " << error << "\n";
      return 2;
    }
  }
  Session s;
  if (!open_session(o, s, error, std::move(storage))) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  long long steps = 0;
  for (const auto& c : script)
    steps = std::max(steps, c.step);
  if (replay_steps >= 0) steps = replay_steps;
  if (o.steps) steps = *o.steps;

  rt::World& world = *s.world;
  world.start(s.first_room);
  rt::Image frame(world.room_width(), world.room_height(), 0xFF000000u);
  bool ok = true;
  ScriptPlayer player(script);
  // A run that takes a screenshot draws every step: a paused game shows the last frame it
  // drew.
  const bool draws =
      !o.screenshot.empty() || std::any_of(script.begin(), script.end(), [](const auto& c) {
        return c.type == ScriptCommand::Type::screenshot;
      });
  std::vector<std::int16_t> sound;
  world.set_audio_output(!o.audio.empty());
  long long last_step = 0;
  for (long long step = 1; step <= steps && !world.ended() && !rt::exit_signal(); ++step) {
    last_step = step;
    const rt::InputFrame input = player.advance(step);
    // The last step is drawn as a frontend would show it, screenshot or not, so that a run of
    // one step is the first frame as a player sees it; the others only when a screenshot wants
    // them (an undrawn step plays as a drawn one), and then all of them.
    const bool shot = draws || step == steps;
    world.set_frame_target(shot ? &frame : nullptr);
    world.step(input);
    world.set_frame_target(nullptr);
    if (!o.audio.empty()) {
      const auto& mixed = world.audio_out();
      sound.insert(sound.end(), mixed.begin(), mixed.end());
    }
    for (const ScriptCommand* c : player.files()) {
      if (c->type == ScriptCommand::Type::dump) ok = save(c->file, world.dump_json()) && ok;
      if (c->type == ScriptCommand::Type::screenshot)
        ok = save(c->file, rt::encode_png(frame)) && ok;
    }
  }
  const int stopped_by = rt::exit_signal();
  if (stopped_by) {
    s.storage->flush();
    finish_trace(s);
    std::cerr << "brelvonda: stopped by " << rt::signal_name(stopped_by) << " after step "
              << last_step << "; every save asked for is stored\n";
    return 128 + stopped_by;
  }
  if (!o.dump.empty()) ok = save(o.dump, world.dump_json()) && ok;
  if (!o.replay_out.empty()) {
    brelvonda::Replay replay = run_replay(o, s);
    replay.steps = last_step;
    replay.events = replay_events(script, last_step);
    ok = save(o.replay_out, brelvonda::encode_replay(replay)) && ok;
  }
  if (!o.audio.empty()) ok = save(o.audio, rt::encode_wav(sound, rt::audio_rate)) && ok;
  if (!o.screenshot.empty()) {
    if (steps == 0) {
      // Nothing has been drawn before the first step: draw the first room's first frame.
      world.set_frame_target(&frame);
      world.step({});
      world.set_frame_target(nullptr);
    }
    ok = save(o.screenshot, rt::encode_png(frame)) && ok;
  }
  // Every save asked for is on the disk (or has failed) before the run ends.
  s.storage->flush();
  ok = finish_trace(s) && ok;
  // A save that was not kept has been said on the console; the run did not do all it was asked.
  if (s.storage->failed_stores() > 0) ok = false;
  return ok ? 0 : 1;
}

}  // namespace app
