// The browser check of the ways to play besides touch: the level-select panel's arrows, a level
// played to its end from the keyboard alone, and a gamepad through the page's Gamepad API. Each
// check runs on the phone's size (touch) and in a desktop window (mouse and keys).
//   node controls_test.mjs [WEB_DIR [ART_FINGERPRINT]]
// WEB_DIR defaults to build-web/web of this checkout; ART_FINGERPRINT is not used here.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { phone, runChecks } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const webDir = resolve(process.argv[2] || join(repo, "build-web/web"));
const iniKey = "brelvonda/brelvonda.ini";
const field = { width: 480, height: 854 };
const desktop = { viewport: { width: 1000, height: 700 } };
const sizes = [{ name: "phone", options: phone, touch: true },
  { name: "desktop", options: desktop, touch: false }];

function expect(ok, what) {
  if (!ok) throw new Error(what);
}

const dump = (page) => page.evaluate(() => window.brelvonda.dump());
const room = (page) => page.evaluate(() => window.brelvonda.room());

async function waitRoom(page, name, timeout = 15000) {
  try {
    await page.waitForFunction((n) => window.brelvonda.room() === n, name, { timeout });
  } catch {
    throw new Error(`the room is "${await room(page)}", not "${name}"`);
  }
}

// Wait for a number of steps from now.
async function waitSteps(page, count) {
  const from = await page.evaluate(() => window.brelvonda.step());
  await page.waitForFunction((n) => window.brelvonda.step() >= n, from + count,
    { timeout: 20000 });
}

// A tap at (x, y) of the field: a finger on the phone, the mouse on the desktop.
async function tap(page, size, x, y) {
  const box = await page.locator("#field").boundingBox();
  const px = box.x + (x * box.width) / field.width;
  const py = box.y + (y * box.height) / field.height;
  if (size.touch) {
    await page.touchscreen.tap(px, py);
  } else {
    await page.mouse.click(px, py);
  }
}

// A page whose saved progress is given, loaded and running. The progress is put where earlier
// builds kept it, in localStorage, before the page's scripts run: the page moves it into its
// store at the start, as it does for a player of an earlier build.
async function open(ctx, size, ini, before = null) {
  const page = await ctx.fresh(size.options);
  if (before) await page.addInitScript(before);
  await page.addInitScript(([key, text]) => localStorage.setItem(key, text),
    [iniKey, `[data]\nhelped1=1\n${ini}`]);
  await page.goto(ctx.url);
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 30000 });
  return page;
}

const launcher = (d) => d.instances.find((i) => i.kind === "player");

const checks = [];
const check = (name, run) => {
  for (const size of sizes) checks.push({ name: `${size.name}: ${name}`, run: (ctx) => run(ctx, size) });
};

check("an earlier level is chosen with the level-select panel's arrows", async (ctx, size) => {
  const page = await open(ctx, size, "nivel_arcade=3\n");
  await waitSteps(page, 130);  // the arcade button has faded in
  await tap(page, size, 240, 530);
  await waitRoom(page, "room_select_level");
  await waitSteps(page, 40);
  await tap(page, size, 90, 320 + 175);  // the arrow down
  await waitSteps(page, 5);
  expect((await dump(page)).globals.puntos_sig_nivel === 50000, "the panel does not show level 2");
  await tap(page, size, 240, 400);
  await waitRoom(page, "room_nivel_2");
  const d = await dump(page);
  expect(d.globals.replay_level === 2 && d.globals.nivel_arcade === 3,
    `level 2 is played as ${JSON.stringify({ replay: d.globals.replay_level, reached: d.globals.nivel_arcade })}`);
});

// Wait until the field takes a tap again (input unlocked), or a panel shows.
async function waitTurn(page) {
  await page.waitForFunction(() => {
    const d = window.brelvonda.dump();
    const panel = d.instances.some((i) => i.kind.startsWith("cartel_level") ||
      i.kind === "cartel_game_completed");
    return panel || d.globals.pulsado === false;
  }, null, { timeout: 10000 });
}

const levelOver = (d) => d.instances.some((i) => i.kind === "cartel_level_failed" ||
  i.kind === "cartel_level_completed");

check("a level is played to its end from the keyboard alone", async (ctx, size) => {
  const page = await open(ctx, size, "");
  await waitSteps(page, 130);
  // The menu: the first key shows the focus on relax, the next moves it to arcade.
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await waitRoom(page, "room_select_level");
  await waitSteps(page, 40);
  await page.keyboard.press("Space");
  await waitRoom(page, "room_nivel_1");
  await waitSteps(page, 10);
  // Collect from each column in turn and shoot everything up the last one, until the level is
  // over one way or the other.
  let shots = 0;
  for (let source = 0; shots < 200 && !levelOver(await dump(page)); source = (source + 1) % 9) {
    for (const column of [source, 9]) {
      for (let i = 0; i < 10; i++) await page.keyboard.press("ArrowLeft");
      for (let i = 0; i < column; i++) await page.keyboard.press("ArrowRight");
      await waitTurn(page);
      if (levelOver(await dump(page))) break;
      await page.keyboard.press("Enter");
      await waitSteps(page, 3);
      await waitTurn(page);
    }
    shots++;
  }
  const over = await dump(page);
  expect(levelOver(over), `no end after ${shots} shots`);
  // The panel, once at rest and ready, is pressed from the keyboard too.
  await page.waitForFunction(() => {
    const d = window.brelvonda.dump();
    const p = d.instances.find((i) => i.kind === "cartel_level_failed" ||
      i.kind === "cartel_level_completed");
    return p && p.x === 240 && (p.kind === "cartel_level_failed" || p.fields.se_puede_pulsar_ya);
  }, null, { timeout: 20000 });
  await page.keyboard.press("Enter");
  await waitRoom(page, "room_select_level");
});

// A pad the page's scripts see through navigator.getGamepads, pressed from the test.
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
  window.testPad = { id: "test pad", index: 0, connected: true, mapping: "standard", buttons,
    axes: [0, 0, 0, 0], timestamp: 0 };
  navigator.getGamepads = () => [window.testPad];
}
async function padPress(page, button) {
  await page.evaluate((b) => { window.testPad.buttons[b] = { pressed: true, value: 1 }; }, button);
  await waitSteps(page, 3);
  await page.evaluate((b) => { window.testPad.buttons[b] = { pressed: false, value: 0 }; }, button);
  await waitSteps(page, 3);
}
async function stickPush(page, x) {
  await page.evaluate((v) => { window.testPad.axes[0] = v; }, x);
  await waitSteps(page, 3);
  await page.evaluate(() => { window.testPad.axes[0] = 0; });
  await waitSteps(page, 3);
}
const south = 0, right = 15, left = 14, down = 13;

check("a gamepad moves the column cursor and shoots", async (ctx, size) => {
  const page = await open(ctx, size, "", fakePad);
  await waitSteps(page, 130);
  await padPress(page, down);  // shows the focus
  await padPress(page, down);  // arcade
  await padPress(page, south);
  await waitRoom(page, "room_select_level");
  await waitSteps(page, 40);
  await padPress(page, south);
  await waitRoom(page, "room_nivel_1");
  await waitSteps(page, 10);
  // To the left edge with the d-pad, two columns right with the stick: the collect is there.
  await padPress(page, left);  // shows the cursor
  for (let i = 0; i < 10; i++) await padPress(page, left);
  await stickPush(page, 1);
  await stickPush(page, 0.9);
  await padPress(page, south);
  await waitTurn(page);
  let d = await dump(page);
  expect(Math.abs(launcher(d).x - (24 + 48 * 2)) < 0.01, `the launcher is at x ${launcher(d).x}`);
  expect(d.globals.turno === 1, `the turn is ${d.globals.turno} after the collect`);
  // One column right and the south button again: the shot goes up column 3.
  await padPress(page, right);
  await padPress(page, south);
  await waitTurn(page);
  d = await dump(page);
  expect(Math.abs(launcher(d).x - (24 + 48 * 3)) < 0.01, `the launcher is at x ${launcher(d).x}`);
  expect(d.globals.turno === 2, `the turn is ${d.globals.turno} after the shot`);
});

// Each check opens pages in contexts of its own sizes (ctx.fresh), closed when it ends.
runChecks("controls", webDir, checks);
