// The shell around the rules in the browser, on a 390 x 844 phone (and a 820 x 1180 tablet): the
// pause control beside the field and its screen (Resume, Menu, Restart), the settings kept over a reload, the level on the HUD.
//   node shell_test.mjs [WEB_DIR]
// WEB_DIR defaults to build-web/web of this checkout. Chromium is `chromium` on the PATH, or
// the program that BRELVONDA_CHROMIUM names.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { phone, runChecks } from "./browser.mjs";

const tablet = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
import { expect, hook, replaceStored, tapField, waitFor, waitRoom, waitScreen, waitSteps, waitStored } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, "../../build-web/web"));
// Where the game puts its buttons, in field pixels.
const pauseRows = { resume: 300, restart: 378, menu: 456, settings: 534 };
const settingsButton = [60, 660];
const musicDown = [72, 250];
const nextPage = [408, 760];
const speedOff = [384, 290];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The page with a saved file that has seen the tutorial, on the menu with its buttons shown.
async function openMenu(page, url, ini = "[data]\nvc=5\nhelped1=1\n") {
  await page.goto(url);
  await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
  await replaceStored(page, ini);
  await page.reload();
  await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
  await waitSteps(page, 160);
}

// Level 1 in relax, from the menu through the level-select panel.
async function openLevel(page, url) {
  await openMenu(page, url);
  await tapField(page, [240, 420]);
  await waitRoom(page, "room_select_level");
  await waitSteps(page, 45);
  await tapField(page, [240, 500]);
  await waitRoom(page, "room_nivel_1");
  await waitSteps(page, 30);
}

// The pause control, in the band the page leaves beside the field.
async function pauseControl(page) {
  await waitFor(page, () => !document.getElementById("pause").hidden, null, "no pause control");
  return page.locator("#pause").boundingBox();
}

async function pause(page) {
  const box = await pauseControl(page);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await waitScreen(page, "pause");
  expect(await hook(page, "paused"), "the page does not say it is paused");
}

// The share of bright pixels in the HUD's band for the level label (left of the pause button).
async function labelLight(page) {
  return page.evaluate(() => {
    const c = document.getElementById("field");
    const g = document.createElement("canvas");
    g.width = c.width;
    g.height = c.height;
    const x = g.getContext("2d");
    x.drawImage(c, 0, 0);
    const sx = c.width / 480, sy = c.height / 854;
    const d = x.getImageData(Math.round(8 * sx), Math.round(694 * sy), Math.round(200 * sx),
      Math.round(24 * sy)).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) lit += d[i] + d[i + 1] + d[i + 2] > 500 ? 1 : 0;
    return lit / (d.length / 4);
  });
}

const checks = [];
const check = (name, run) => checks.push({ name, run });

check("the pause button freezes the level under its screen and Resume goes on", async (page, url) => {
  await openLevel(page, url);
  await pause(page);
  const at = await hook(page, "step");
  await sleep(700);
  expect(await hook(page, "step") === at, "the level stepped while paused");
  await tapField(page, [240, pauseRows.resume]);
  await waitScreen(page, "");
  await waitFor(page, () => !window.brelvonda.paused(), null, "still paused after Resume");
  await waitSteps(page, 20);
  expect(await hook(page, "room") === "room_nivel_1", "Resume left the level");
});

// The control stands off the field, at least a finger wide; every press on column 9's strip,
// near the launcher and where a control of the field once stood above all, is column 9's: the
// launcher collects there and shoots the ball back up, one turn a press.
async function pressesOnColumnNine(page, url) {
  await openLevel(page, url);
  const box = await pauseControl(page);
  const fieldBox = await page.locator("#field").boundingBox();
  expect(box.width >= 44 && box.height >= 44, `the control is ${box.width} x ${box.height} CSS px`);
  const apart = box.x >= fieldBox.x + fieldBox.width || box.x + box.width <= fieldBox.x ||
    box.y >= fieldBox.y + fieldBox.height || box.y + box.height <= fieldBox.y;
  expect(apart, `the control ${JSON.stringify(box)} covers the field ${JSON.stringify(fieldBox)}`);
  const turn = () => page.evaluate(() => {
    const g = window.brelvonda.dump().globals;
    return g.pulsado ? 0 : g.turno;
  });
  const points = [];
  for (let y = 12; y < 854; y += 24) points.push([456, y]);
  for (let y = 640; y < 854; y += 16) points.push([434, y], [478, y]);
  const missed = [];
  for (const point of points) {
    const before = await turn();
    await tapField(page, point);
    const moved = await page.waitForFunction((was) => {
      const g = window.brelvonda.dump().globals;
      return !g.pulsado && g.turno !== was;
    }, before, { timeout: 3000 }).then(() => true, () => false);
    if (!moved) missed.push(point);
    expect((await hook(page, "overlay")).screen === undefined, `a press at ${point} opened a screen`);
  }
  expect(missed.length === 0, `${missed.length} of ${points.length} presses were not column 9's, ` +
    `the first at ${JSON.stringify(missed[0])}`);
  const player = (await page.evaluate(() => window.brelvonda.dump())).instances.find((i) => i.kind === "player");
  expect(player && player.x === 456, `the launcher stands at ${player && player.x}`);
  await pause(page);
}

check("the phone's pause control stands below the field and every press on column 9 is the column's",
  async (page, url) => pressesOnColumnNine(page, url));

check("Menu on the pause screen opens the menu", async (page, url) => {
  await openLevel(page, url);
  await pause(page);
  await tapField(page, [240, pauseRows.menu]);
  await waitRoom(page, "room_menu");
  await waitFor(page, () => !window.brelvonda.paused(), null, "the menu is paused");
});

check("Restart level plays the level again, unpaused", async (page, url) => {
  await openLevel(page, url);
  // The launcher collects from column 4, so that the restart has something to undo.
  await tapField(page, [216, 300]);
  await waitSteps(page, 40);
  await pause(page);
  await tapField(page, [240, pauseRows.restart]);
  await waitScreen(page, "");
  await waitFor(page, () => !window.brelvonda.paused(), null, "still paused after Restart");
  expect(await hook(page, "room") === "room_nivel_1", "Restart left the level");
  await waitSteps(page, 20);
});

check("the settings are kept over a reload", async (page, url) => {
  await openMenu(page, url);
  await tapField(page, settingsButton);
  await waitScreen(page, "settings");
  await tapField(page, musicDown);
  await tapField(page, musicDown);
  await waitFor(page, () => window.brelvonda.overlay().music_volume === 80, null, "music not at 80");
  // The game speed, on the second page.
  await tapField(page, nextPage);
  await waitFor(page, () => window.brelvonda.overlay().page === 2, null, "no second page");
  await tapField(page, speedOff);
  await waitFor(page, () => window.brelvonda.dump().globals.game_speed === 0, null, "the timer not off");
  await waitStored(page, /music_volume=80[\s\S]*game_speed=0|game_speed=0[\s\S]*music_volume=80/,
    "the page did not store the volume and the speed");
  await page.reload();
  await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
  await waitSteps(page, 160);
  await tapField(page, settingsButton);
  await waitScreen(page, "settings");
  const shown = await hook(page, "overlay");
  expect(shown.music_volume === 80 && shown.effects_volume === 100,
    `after the reload the settings show ${JSON.stringify(shown)}`);
  const speed = (await hook(page, "dump")).globals.game_speed;
  expect(speed === 0, `after the reload the game speed is ${speed}`);
});

check("the HUD says the level where the phone can read it", async (page, url) => {
  await openLevel(page, url);
  const inLevel = await labelLight(page);
  // "LEVEL 1 - RELAX" lights about 4% of its band; the dark HUD without it none.
  expect(inLevel > 0.02, `the level label is hardly there (${inLevel.toFixed(3)} lit)`);
});

// Each check on a phone-sized page of its own; the tablet's on a page of its size.
checks.push({
  name: "the tablet's pause control stands beside the field and every press on column 9 is the column's",
  tablet: true,
  run: async (page, url) => pressesOnColumnNine(page, url),
});
runChecks("shell", webDir, checks.map(({ name, run, tablet: big }) => ({
  name,
  run: async (ctx) => run(await ctx.fresh(big ? tablet : phone), ctx.url),
})));
