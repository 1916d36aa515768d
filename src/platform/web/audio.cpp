/*
 * Plays the game's 16-bit samples through the browser's audio output. The JavaScript functions
 * share Module.webAudio: unlock creates it once, push and pause work on it, and close leaves a
 * null context there, so that a later unlock does not open sound again. Until an output node is
 * ready, send is null and pushed samples are dropped.
 */
#include "platform/web/audio.hpp"

#include <emscripten/emscripten.h>

namespace {

// The game mixes at 44100 Hz; where the browser will not open its output at that rate, the
// queue (sample_queue.js) converts.
EM_JS(void, web_audio_unlock, (), {
  var a = Module.webAudio;
  if (!a) {
    var Context = window.AudioContext || window.webkitAudioContext;
    var Queue = window["SampleQueue"];
    if (!Context || !Queue) {
      // A null context records that sound cannot be had, so later calls return quietly instead of
      // trying again.
      Module.webAudio = {ctx : null};
      return;
    }
    var ctx;
    try {
      ctx = new Context({sampleRate : 44100, latencyHint : "interactive"});
    } catch (e) {
      ctx = new Context();
    }
    a = Module.webAudio = {ctx : ctx, send : null, clear : null, node : null, paused : false};
    var ready = function(send, clear, node) {
      node.connect(ctx.destination);
      a.send = send;
      a.clear = clear;
      a.node = node;
    };
    if (ctx.audioWorklet && window.AudioWorkletNode) {
      // The modules load in turn, and the node is made last because its processor must be
      // registered by then.
      ctx.audioWorklet.addModule("sample_queue.js")
          .then(function() { return ctx.audioWorklet.addModule("audio_worklet.js"); })
          .then(function() {
            var node = new AudioWorkletNode(ctx, "brelvonda-out",
                                            {numberOfInputs : 0, outputChannelCount : [2]});
            // The buffer is transferred rather than copied, which leaves the array empty on this
            // side; web_audio_push makes a new one each time.
            ready(
                function(samples) { node.port.postMessage(samples, [samples.buffer]); },
                function() { node.port.postMessage("clear"); }, node);
          })
          .catch(function(e) { console.warn("Brelvonda: no sound (" + e + ")"); });
    } else if (ctx.createScriptProcessor) {
      var queue = new Queue(44100, ctx.sampleRate);
      var node = ctx.createScriptProcessor(1024, 0, 2);
      node.onaudioprocess = function(e) {
        queue.pull(e.outputBuffer.getChannelData(0), e.outputBuffer.getChannelData(1));
      };
      ready(
          function(samples) { queue.push(samples); }, function() { queue.clear(); }, node);
    }
  }
  if (a.ctx && a.ctx.state != "running" && !a.paused) a.ctx.resume().catch(function(){});
});

// The pointer is a byte address, so it is halved to index HEAP16: address 1000 is element 500.
// Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
EM_JS(void, web_audio_push, (const std::int16_t* samples, int count), {
  var a = Module.webAudio;
  if (!a || !a.send || a.paused || a.ctx.state != "running") return;
  var first = samples >> 1;
  var out = new Float32Array(count);
  for (var i = 0; i < count; i++)
    out[i] = HEAP16[first + i] / 32768;
  a.send(out);
});

EM_JS(void, web_audio_pause, (int paused), {
  var a = Module.webAudio;
  if (!a || !a.ctx) return;
  a.paused = !!paused;
  if (paused) {
    // Emptied before suspending, so that resuming does not start with old sound.
    if (a.clear) a.clear();
    a.ctx.suspend().catch(function(){});
  } else {
    a.ctx.resume().catch(function(){});
  }
});

EM_JS(void, web_audio_close, (), {
  var a = Module.webAudio;
  if (a && a.ctx) a.ctx.close().catch(function(){});
  Module.webAudio = {ctx : null};
});

}  // namespace

namespace web {

// Browsers hold sound back until the user acts on the page, so this belongs in the handling of
// input. Repeated calls only resume the context, and not while the game has paused it.
void Audio::unlock() {
  web_audio_unlock();
}

void Audio::push(const std::vector<std::int16_t>& samples) {
  if (!samples.empty()) web_audio_push(samples.data(), int(samples.size()));
}

void Audio::pause(bool paused) {
  web_audio_pause(paused ? 1 : 0);
}

void Audio::close() {
  web_audio_close();
}

}  // namespace web
