// The browser test of the web build: Debian's Chromium, driven by playwright-core, plays the
// page served from build-web/web in a phone-sized touch screen.
//   node web_test.mjs [WEB_DIR [ART_FINGERPRINT]]
// WEB_DIR defaults to build-web/web of this checkout, ART_FINGERPRINT (the native program that
// prints the fingerprints of the looks and sounds) to build-test/tools/art_fingerprint.
// Chromium is `chromium` on the PATH, or the program that BRELVONDA_CHROMIUM names.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { phone, runChecks, startUpMarks, watchFirstFrame } from "./browser.mjs";
import { expect, field, iniName, replaceStored, savedKey, tapField, waitRoom, waitSaved } from
  "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const webDir = resolve(process.argv[2] || join(repo, "build-web/web"));
// The screenshot stays with the build; docs/web-phone.png is a copy that someone looked at.
const screenshot = join(webDir, "..", "web-phone.png");
const shotOf = (name) => join(webDir, "..", `web-${name}.png`);
const artFingerprint = resolve(process.argv[3] || join(repo, "build-test/tools/art_fingerprint"));

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitReady(page, timeout = 30000) {
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout });
}

const room = (page) => page.evaluate(() => window.brelvonda.room());
const step = (page) => page.evaluate(() => window.brelvonda.step());

async function waitSteps(page, count) {
  await page.waitForFunction((n) => window.brelvonda.step() >= n, count, { timeout: 20000 });
}

// Make the page look hidden or shown to its scripts, as a switch of tabs or apps does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", {
      configurable: true,
      get: () => (h ? "hidden" : "visible"),
    });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The field's canvas read back over a band of its rows (top and height as shares of the
// field's height), every stride-th pixel: the share of lit pixels and the mean brightness
// (0..765).
async function fieldLight(page, top, height, stride) {
  return page.evaluate(([top, height, stride]) => {
    const c = document.getElementById("field");
    const g = document.createElement("canvas");
    g.width = c.width;
    g.height = c.height;
    const x = g.getContext("2d");
    x.drawImage(c, 0, 0);
    const d = x.getImageData(0, Math.round(c.height * top), c.width,
      Math.round(c.height * height)).data;
    let lit = 0;
    let sum = 0;
    let n = 0;
    for (let i = 0; i < d.length; i += 4 * stride) {
      const v = d[i] + d[i + 1] + d[i + 2];
      lit += v > 60 ? 1 : 0;
      sum += v;
      n++;
    }
    return { lit: lit / n, mean: sum / n };
  }, [top, height, stride]);
}

// Wait until the service worker is active: from then on a first visit has fetched all it will.
async function workerActive(page) {
  await page.evaluate(async () => {
    const worker = await navigator.serviceWorker.ready;
    while (worker.active.state !== "activated") await new Promise((done) => setTimeout(done, 20));
  });
}

// The two programs: the page runs the SIMD one where the browser has WebAssembly SIMD (as
// Chromium does), the plain one where it has not or when asked to, and a visit never downloads
// the other one. Without SIMD is a browser whose WebAssembly validates no module with vector
// instructions.
const programs = [
  { name: "brelvonda-simd", query: "", simd: true, browser: "with SIMD" },
  { name: "brelvonda", query: "?program=plain", simd: false, browser: "asked for the plain one" },
  { name: "brelvonda", query: "", simd: false, browser: "without SIMD", noSimd: true },
];
function withoutSimd() {
  const validate = WebAssembly.validate;
  const vector = 0x7b;  // the value type v128
  WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(vector) && validate(bytes);
}
function expectOnlyProgram(ctx, { name }) {
  const asked = ctx.server.asked();
  for (const other of programs.filter((p) => p.name !== name)) {
    const wrong = asked.filter((a) => a.startsWith(`/${other.name}.`));
    expect(wrong.length === 0, `running ${name}, the visit fetched ${wrong.join(", ")}`);
  }
  for (const file of [`/${name}.js`, `/${name}.wasm`]) {
    const times = ctx.server.bodies().filter((b) => b === file).length;
    expect(times === 1, `running ${name}, the visit downloaded ${file} ${times} times`);
  }
}

const figures = {};
const checks = [];
const check = (name, run) => checks.push({ name, run });

check("the page loads and shows its first frame, the field fitted to the screen", async (ctx) => {
  const page = await ctx.fresh();
  await page.addInitScript(watchFirstFrame);
  await page.goto(ctx.url);
  await waitReady(page);
  await page.waitForFunction(() => window.firstFrameMs !== undefined);
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.firstFrameMs));
  const at = await startUpMarks(page);
  const downloaded = await page.evaluate(
    () => performance.getEntriesByType("resource").find((r) => r.name.endsWith(".wasm")).responseEnd);
  figures.startUp = { downloaded, main: at["brelvonda:main"], art: at["brelvonda:art made"],
    started: at["brelvonda:started"], shown: at["brelvonda:first frame"],
    ready: at["brelvonda:program ready"], read: at["brelvonda:saved progress read"] };
  expect(await room(page) === "room_menu", `the first room is "${await room(page)}"`);
  // What a first visit downloads: the page's files and the service worker's copies of them all.
  await workerActive(page);
  figures.firstVisitBytes = ctx.server.sent();
  expect(await page.evaluate(() => window.brelvonda.simd()), "the page runs the plain program");
  expectOnlyProgram(ctx, programs[0]);
  // Letterboxed: the whole width, the field's aspect, centred; the backing store at the
  // field's own pixels, scaled smoothly by the page's style.
  const shape = await page.evaluate(() => {
    const c = document.getElementById("field");
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, bw: c.width, bh: c.height,
      rendering: getComputedStyle(c).imageRendering,
      scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  expect(Math.abs(shape.w - phone.viewport.width) < 1, `the field is ${shape.w} wide`);
  expect(Math.abs(shape.h / shape.w - field.height / field.width) < 0.01,
    `the field's aspect is ${shape.w} x ${shape.h}`);
  expect(Math.abs(shape.y - (phone.viewport.height - shape.h) / 2) < 1, "the field is not centred");
  expect(shape.bw === field.width && shape.bh === field.height,
    `the backing store is ${shape.bw} x ${shape.bh}`);
  expect(shape.rendering === "auto", `the field is scaled with image-rendering ${shape.rendering}`);
  expect(!shape.scrollable, "the page scrolls");
  // The game asks for the screen to stay on while it is played.
  await page.waitForFunction(() => window.Module.webWake && window.Module.webWake.lock, null,
    { timeout: 5000 }).catch(() => {
    throw new Error("no screen wake lock is held");
  });
});

for (const program of programs) {
  check(`${program.browser}, ${program.name} makes the desktop's looks and sounds, and plays`, async (ctx) => {
    const native = {};
    for (const line of execFileSync(artFingerprint, { encoding: "utf8" }).trim().split("\n")) {
      const [what, value] = line.split(" ");
      native[what] = value;
    }
    const page = await ctx.fresh();
    if (program.noSimd) await page.addInitScript(withoutSimd);
    await page.goto(`${ctx.url}${program.query}`);
    await waitReady(page);
    const simd = await page.evaluate(() => window.brelvonda.simd());
    expect(simd === program.simd, `the page runs the ${simd ? "SIMD" : "plain"} program`);
    const web = await page.evaluate(() => window.brelvonda.art());
    expect(web.looks === native.looks, `the looks differ: ${web.looks} here, ${native.looks} native`);
    expect(web.sounds === native.sounds,
      `the sounds differ: ${web.sounds} here, ${native.sounds} native`);
    await waitSteps(page, 150);
    await tapField(page, [240, 530]);
    await waitRoom(page, "room_help1");
    await workerActive(page);
    expectOnlyProgram(ctx, program);
  });
}

check("a tap on the arcade button opens the tutorial and the progress is saved", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await waitRoom(page, "room_menu");
  await waitSteps(page, 150);  // the button has faded in
  await tapField(page, [240, 530]);
  await waitRoom(page, "room_help1");
  await waitSaved(page, "vc", 1, "after the first visit");
  await waitSaved(page, "helped1", 1, "after the tap");
  // The tap was the gesture that lets the page play sound.
  await page.waitForFunction(() => window.Module.webAudio && window.Module.webAudio.send !== null,
    null, { timeout: 5000 }).catch(() => {
    throw new Error("the sound did not start on the first tap");
  });
  await page.reload();
  await waitReady(page);
  await waitSaved(page, "vc", 2, "after a reload");
  expect(await savedKey(page, "helped1") === 1, "helped1 was lost on the reload");
});

check("a screenshot of the menu on the phone", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await waitSteps(page, 180);
  mkdirSync(dirname(screenshot), { recursive: true });
  await page.screenshot({ path: screenshot });
  // The bars above and below the field are black; the field itself is not.
  const probe = (await fieldLight(page, 0, 1, 97)).lit;
  expect(probe > 0.2, `only ${Math.round(probe * 100)}% of the field is lit`);
});

// The browser's storage failing three ways. The progress stored before stays as it was, the game
// plays on (from its defaults when nothing could be read, from the stored progress when only the
// writes fail), and the page says once that progress will not be kept.
const stored = "[data]\nvc=5\nnivel_arcade=17\nhelped1=1\n";
const storageFaults = [
  { name: "reads fail", fault: "read", firstRoom: "room_help1" },
  { name: "writes fail", fault: "write", firstRoom: "room_select_level" },
  { name: "storage is missing", fault: "missing", firstRoom: "room_help1" },
];
for (const { name, fault, firstRoom } of storageFaults) {
  check(`with the browser's storage failing (${name}), the game plays and the progress is kept`, async (ctx) => {
    const page = await ctx.fresh();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(ctx.url);
    await waitReady(page);
    await replaceStored(page, stored);
    await page.addInitScript((f) => {
      // The test's own reading of the store, with what the faults below take from the page.
      const idb = window.indexedDB;
      const get = IDBObjectStore.prototype.get;
      window.storedText = (name) => new Promise((done, fail) => {
        const opening = idb.open("brelvonda", 1);
        opening.onerror = () => fail(opening.error);
        opening.onsuccess = () => {
          const read = get.call(opening.result.transaction("files").objectStore("files"), name);
          read.onsuccess = () => done(read.result === undefined ? null : read.result);
          read.onerror = () => fail(read.error);
        };
      });
      const refuse = () => {
        throw new DOMException("refused", "SecurityError");
      };
      if (f === "read") IDBObjectStore.prototype.openCursor = IDBObjectStore.prototype.get = refuse;
      if (f === "write") IDBObjectStore.prototype.put = refuse;
      if (f === "missing") {
        for (const name of ["indexedDB", "localStorage"]) {
          Object.defineProperty(window, name, { configurable: true, get: () => undefined });
        }
      }
    }, fault);
    await page.reload();
    await waitReady(page);
    await waitRoom(page, "room_menu");
    const before = await step(page);
    await sleep(500);
    expect(await step(page) > before + 10, "the game does not step");
    await waitSteps(page, 150);
    await tapField(page, [240, 530]);
    await waitRoom(page, firstRoom);
    await sleep(300);
    const kept = await page.evaluate((n) => window.storedText(n), iniName);
    expect(kept === stored, `the stored progress became ${JSON.stringify(kept)}`);
    const notes = await page.evaluate(() => window.brelvonda.storageNotes());
    expect(notes === 1, `the page said ${notes} times that progress will not be kept`);
    const note = await page.evaluate(() => {
      const n = document.getElementById("storage-note");
      return n && !n.hidden ? n.textContent : "";
    });
    expect(note.includes("will not be kept"), `the page's note is "${note}"`);
    expect(errors.length === 0, `errors on the page: ${errors.join("; ")}`);
  });
}

check("a hidden page does not step, and goes on from where it was when shown", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await waitSteps(page, 30);
  // A touch where the menu has nothing starts the sound, which then stops while hidden.
  await tapField(page, [60, 800]);
  const audioState = (state) => page.waitForFunction((s) => window.Module.webAudio &&
    window.Module.webAudio.ctx && window.Module.webAudio.ctx.state === s, state, { timeout: 5000 })
    .catch(() => {
      throw new Error(`the sound is not ${state}`);
    });
  await audioState("running");
  await setHidden(page, true);
  const hiddenAt = await step(page);
  await audioState("suspended");
  await sleep(1000);
  const later = await step(page);
  expect(later === hiddenAt, `${later - hiddenAt} steps ran while hidden`);
  // Shown again, the game waits under the pause overlay, silent, until the next tap.
  await setHidden(page, false);
  await sleep(500);
  expect(await step(page) === hiddenAt, "the game went on before a tap");
  expect(await page.evaluate(() => window.brelvonda.paused()), "no pause overlay");
  await audioState("suspended");
  await tapField(page, [60, 800]);
  await audioState("running");
  const tapped = await step(page);
  const tappedAt = Date.now();
  await sleep(500);
  const shown = await step(page);
  // Sixty steps a second of the time that passed: half a second, or longer on a machine busy
  // with other work, where the page catches up its late frames; the second away is not made up.
  const seconds = (Date.now() - tappedAt) / 1000;
  expect(shown > tapped + 5, `only ${shown - tapped} steps after the tap`);
  expect(shown - tapped <= 60 * seconds + 15,
    `${shown - tapped} steps in the ${seconds.toFixed(2)} s after the tap`);
  expect(!(await page.evaluate(() => window.brelvonda.paused())), "still paused after the tap");
  // The same for a window that loses the focus; a key ends the pause too.
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  const blurredAt = await step(page);
  await sleep(500);
  expect(await step(page) === blurredAt, "the game steps without the focus");
  await page.evaluate(() => window.dispatchEvent(new Event("focus")));
  await sleep(300);
  expect(await step(page) === blurredAt, "the game went on with the focus back, before a key");
  await page.keyboard.press("Enter");
  await sleep(300);
  expect(await step(page) > blurredAt, "the game does not step after a key");
});

// The mean brightness of the field's middle (0..765).
const middleBrightness = async (page) => (await fieldLight(page, 0.3, 0.4, 1)).mean;

check("the pause overlay dims the field, says so, and a tap on it only ends the pause", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await waitSteps(page, 150);  // the menu's buttons have faded in
  const playing = await middleBrightness(page);
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  await page.waitForFunction(() => window.brelvonda.paused(), null, { timeout: 5000 });
  const paused = await middleBrightness(page);
  await page.screenshot({ path: shotOf("phone-paused") });
  expect(paused < playing * 0.75, `the overlay is not dimmer (${paused} against ${playing})`);
  await page.evaluate(() => window.dispatchEvent(new Event("focus")));
  // A tap on the arcade button ends the pause and does not press the button.
  await tapField(page, [240, 530]);
  await sleep(500);
  expect(await room(page) === "room_menu", `the waking tap reached the game (${await room(page)})`);
  expect(!(await page.evaluate(() => window.brelvonda.paused())), "still paused");
  await tapField(page, [240, 530]);
  await waitRoom(page, "room_help1");
});

check("the browser's reduced motion dims the flashes instead", async (ctx) => {
  for (const [reducedMotion, want] of [["reduce", true], ["no-preference", false]]) {
    const page = await ctx.fresh({ ...phone, reducedMotion });
    await page.goto(ctx.url);
    await waitReady(page);
    await page.waitForFunction((w) => window.brelvonda.reducedFlashes() === w, want,
      { timeout: 5000 }).catch(() => {
      throw new Error(`with reduced motion "${reducedMotion}" the flashes are not ${want ? "dimmed" : "white"}`);
    });
  }
});

check("a phone held sideways is asked to turn, and the game waits for it", async (ctx) => {
  const page = await ctx.fresh({ ...phone, viewport: { width: 844, height: 390 } });
  await page.goto(ctx.url);
  await page.waitForFunction(() => document.body.classList.contains("sideways"), null,
    { timeout: 30000 }).catch(() => {
    throw new Error("no hint to turn the phone");
  });
  expect(await page.locator("#turn").isVisible(), "the hint to turn the phone is not shown");
  await page.screenshot({ path: shotOf("phone-sideways") });
  await sleep(500);
  expect(!(await page.evaluate(() => window.brelvonda && window.brelvonda.ready)),
    "the game runs sideways");
  await page.setViewportSize(phone.viewport);
  await waitReady(page);
  expect(!(await page.locator("#turn").isVisible()), "the hint stays when upright");
});

check("on a desktop: the mouse plays, Escape goes back, the end shows the page's end screen", async (ctx) => {
  const page = await ctx.fresh({ viewport: { width: 1000, height: 700 } });
  // Where the player came from, which the game's end goes back to.
  await page.goto(`${ctx.url}came-from-here`);
  await page.goto(ctx.url);
  await waitReady(page);
  await waitSteps(page, 150);
  const box = await page.locator("#field").boundingBox();
  expect(Math.abs(box.height - 700) < 1 && Math.abs(box.x - (1000 - box.width) / 2) < 1,
    `the field is at ${JSON.stringify(box)} in a wide window`);
  await page.mouse.click(box.x + (240 * box.width) / field.width,
    box.y + (530 * box.height) / field.height);
  await waitRoom(page, "room_help1");
  await page.keyboard.press("Escape");
  await waitRoom(page, "room_menu");
  // The back button in the menu ends the game: the page's own end screen, never a blank page.
  await page.evaluate(() => history.back());
  await page.locator("#thanks").waitFor({ state: "visible", timeout: 5000 }).catch(() => {
    throw new Error(`no end screen after the back button in the menu (at ${page.url()})`);
  });
  await sleep(300);
  expect(page.url() === ctx.url, `the end left for ${page.url()}`);
  expect(!(await page.locator("#stage").isVisible()), "the field is still shown at the end");
  await page.screenshot({ path: shotOf("end") });
  // And a way back in.
  await page.locator("#again").click();
  await waitReady(page);
  await waitRoom(page, "room_menu");
});

check("after one visit the page plays with the server stopped", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await ctx.stopServer();
  await page.reload();
  await waitReady(page);
  const before = await step(page);
  await sleep(300);
  expect(await step(page) > before, "the game does not step offline");
});

check("the sound queue stays short and plays what it was given", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  const result = await page.evaluate(() => {
    const q = new window.SampleQueue(44100, 44100);
    const stepOf = (v) => new Float32Array(1470).fill(v);
    // Many steps and no sound card: the queue keeps a few steps, the newest.
    for (let i = 0; i < 100; i++) q.push(stepOf(i / 100));
    const kept = q.size;
    const left = new Float32Array(128);
    const right = new Float32Array(128);
    q.pull(left, right);
    const newest = left[0];
    // At another card rate a step lasts as long in the card's frames.
    const r = new window.SampleQueue(44100, 48000);
    for (let i = 0; i < 3; i++) r.push(stepOf(0.5));
    let played = 0;
    const l = new Float32Array(1);
    const rr = new Float32Array(1);
    for (let i = 0; i < 48000; i++) {
      r.pull(l, rr);
      if (l[0] !== 0) played++;
    }
    return { kept, most: q.most, newest, played };
  });
  expect(result.kept <= result.most, `the queue kept ${result.kept} frames`);
  expect(result.newest > 0.9, `the queue played an old step (${result.newest})`);
  expect(Math.abs(result.played - Math.round((3 * 735 * 48000) / 44100)) <= 2,
    `3 steps played as ${result.played} frames at 48000 Hz`);
});

function report() {
  if (figures.firstFrameMs !== undefined) {
    console.log(`time from navigation to the first frame: ${figures.firstFrameMs} ms`);
  }
  if (figures.startUp !== undefined) {
    const t = figures.startUp;
    const ms = (a, b) => `${Math.round(b - a)} ms`;
    console.log(`  the page and its program downloaded ${ms(0, t.downloaded)}, compiled ` +
      `${ms(t.downloaded, t.main)}, looks and sounds made ${ms(t.main, t.art)}, the game ` +
      `started ${ms(t.art, t.started)}, its first frame drawn ${ms(t.started, t.shown)}`);
    console.log(`  the saved progress read ${ms(0, t.read)}, the program ready for main ` +
      `${ms(0, t.ready)}: main waited ${ms(0, Math.max(0, t.read - t.ready))} for the read`);
  }
  if (figures.firstVisitBytes !== undefined) {
    console.log(`bytes sent on a first visit: ${Math.round(figures.firstVisitBytes / 1024)} KB`);
  }
}

runChecks("web", webDir, checks, { report });
