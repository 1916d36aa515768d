// The saved progress in the browser: two pages of one origin winning levels at once lose
// nothing, and stored text that holds a NUL, a lone surrogate or a byte-order mark keeps every
// key it held.
//   node saves_test.mjs [WEB_DIR]
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchChromium, phone, runChecks } from "./browser.mjs";
import { expect, replaceStored, storedText, tapField } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, "../../build-web/web"));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const room = (page) => page.evaluate(() => window.brelvonda.room());

async function waitReady(page) {
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 60000 });
}

// Tap (x, y) every so often until the page is in a room that `arrived` accepts.
async function tapUntil(page, x, y, arrived, what) {
  const give_up = Date.now() + 30000;
  for (;;) {
    const now = await room(page);
    if (arrived(now)) return now;
    if (Date.now() > give_up) throw new Error(`still in ${now}, waiting for ${what}`);
    await tapField(page, [x, y]);
    await sleep(150);
  }
}

function keys(text) {
  const out = {};
  for (const line of (text || "").split(/\r\n|\r|\n/)) {
    const eq = line.indexOf("=");
    if (eq > 0) out[line.slice(0, eq).trim()] = line.slice(eq + 1).trim();
  }
  return out;
}

// From the menu, play `wins` levels of a mode one after another, each won as soon as it starts.
// The targets of the levels won.
async function winLevels(page, button, wins) {
  const targets = [];
  await tapUntil(page, button.x, button.y, (r) => r === "room_select_level", "the level select");
  for (let i = 0; i < wins; i++) {
    await tapUntil(page, 240, 200, (r) => r.startsWith("room_nivel_"), "a level");
    let target = 0;
    const give_up = Date.now() + 10000;
    while (target === 0 && Date.now() < give_up) {
      target = await page.evaluate(() => window.brelvonda.winLevel());
      if (target === 0) await sleep(50);
    }
    expect(target > 0, "the level never took its missing points");
    targets.push(target);
    await tapUntil(page, 240, 600, (r) => r === "room_select_level", "the level select again");
  }
  return targets;
}

const checks = [];
const check = (name, run) => checks.push({ name, run });

// One round: two pages of one origin on one stored file, one winning arcade levels and the
// other relax levels at once. What was lost, or nothing.
async function playRound(browser, url, wins) {
  const context = await browser.newContext(phone);
  const pages = [await context.newPage(), await context.newPage()];
  const arcade = { x: 240, y: 530 }, relax = { x: 240, y: 420 };
  // Headless Chromium draws frames for the page in front only: the two take turns, a tenth of a
  // second each, so that both play (and save) at once.
  let turn = 0;
  const turns = setInterval(() => pages[turn++ % 2].bringToFront().catch(() => {}), 100);
  try {
    await pages[0].goto(url);
    await waitReady(pages[0]);
    await replaceStored(pages[0], "[data]\nvc=1\nhelped1=1\n");
    await Promise.all(pages.map(async (p) => {
      await p.goto(url);
      await waitReady(p);
    }));
    const [a, b] = await Promise.all([winLevels(pages[0], arcade, wins),
      winLevels(pages[1], relax, wins)]);
    await sleep(500);
    // The best either page holds: each won level's target, and more once its row bonus landed.
    const held = await Promise.all(pages.map((p) => p.evaluate(() => window.brelvonda.dump())));
    const best = Math.max(...held.map((d) => (d ? d.globals.hscore : 0)));
    // The last wins' saves wait for the storage lock, which a loaded machine can grant a page
    // in the background late: lost is what is not stored ten seconds on.
    const whole = (k) => Number(k.nivel_arcade) === 1 + wins && Number(k.nivel_relax) === 1 + wins &&
      Number(k.hscore) === best;
    const waited = Date.now();
    let saved = {};
    for (;;) {
      saved = keys(await storedText(pages[0]));
      if (whole(saved) || Date.now() - waited > 10000) break;
      await sleep(100);
    }
    if (Date.now() - waited > 200) console.log(`      the saves landed ${Date.now() - waited} ms late`);
    const fault = [];
    if (best < Math.max(...a, ...b)) fault.push(`a page holds ${best}, under a target it won`);
    if (Number(saved.nivel_arcade) !== 1 + wins) fault.push(`nivel_arcade=${saved.nivel_arcade}`);
    if (Number(saved.nivel_relax) !== 1 + wins) fault.push(`nivel_relax=${saved.nivel_relax}`);
    if (Number(saved.hscore) !== best) fault.push(`hscore=${saved.hscore}, not ${best}`);
    return fault.join(", ");
  } finally {
    clearInterval(turns);
    await context.close();
  }
}

check("two pages of one origin winning levels at once lose none of them, 40 rounds", async (ctx) => {
  const rounds = 40, wins = 3, browserCount = 5;
  // The rounds in browsers of their own, five at once: a browser draws one page in front at a
  // time, so rounds in one browser could only take turns.
  const browsers = [ctx.browser];
  try {
    while (browsers.length < browserCount) browsers.push(await launchChromium());
    const faults = [];
    let next = 0;
    await Promise.all(browsers.map(async (b) => {
      while (next < rounds) {
        const r = next++;
        faults[r] = await playRound(b, ctx.url, wins);
      }
    }));
    const lost = faults.filter((f) => f !== "").length;
    console.log(`      ${rounds} rounds of two pages winning ${wins} levels each, ${lost} with progress lost`);
    expect(lost === 0, faults.map((f, r) => (f ? `round ${r}: ${f}` : "")).filter((f) => f).join("; "));
  } finally {
    for (const b of browsers.slice(1)) await b.close();
  }
});

// Two pages of one origin each counting 200 more starts through the game's own save, as fast
// as the test can ask: every count lands, 2 starts + 400.
check("two pages counting 200 starts each at once end at 400 more", async (ctx) => {
  const context = await ctx.context();
  const pages = [await context.newPage(), await context.newPage()];
  for (const p of pages) {
    await p.goto(ctx.url);
    await waitReady(p);
  }
  const counted = async () => Number(keys(await storedText(pages[0])).vc);
  let giveUp = Date.now() + 10000;
  while ((await counted()) !== 2 && Date.now() < giveUp) await sleep(50);
  expect(await counted() === 2, `the two starts stored vc=${await counted()}`);
  const adds = 200;
  await Promise.all(pages.map(async (p) => {
    for (let i = 0; i < adds; i++) await p.evaluate(() => window.brelvonda.countStart());
  }));
  giveUp = Date.now() + 10000;
  while ((await counted()) < 2 + 2 * adds && Date.now() < giveUp) await sleep(50);
  const total = await counted();
  console.log(`      two pages adding 1 ${adds} times each: ${total - 2} of ${2 * adds} stored`);
  expect(total === 2 + 2 * adds, `vc=${total}, not ${2 + 2 * adds}`);
});

// The browser is asked to keep the progress (navigator.storage.persist) at the first win of a
// visit, and only then: not at the start, once for two wins.
check("the browser is asked to keep the progress at the first win, once", async (ctx) => {
  const page = await ctx.fresh();
  await page.addInitScript(() => {
    window.persistAsked = 0;
    if (!navigator.storage) return;
    navigator.storage.persist = () => {
      window.persistAsked++;
      return Promise.resolve(true);
    };
  });
  await page.goto(ctx.url);
  await waitReady(page);
  await replaceStored(page, "[data]\nvc=1\nhelped1=1\n");
  await page.reload();
  await waitReady(page);
  await sleep(1000);
  expect(await page.evaluate(() => window.persistAsked) === 0, "asked before any win");
  await winLevels(page, { x: 240, y: 530 }, 2);
  const asked = await page.evaluate(() => window.persistAsked);
  expect(asked === 1, `asked ${asked} times for two wins`);
});

// Progress an earlier build kept in localStorage: moved into the page's store by the first
// start that finds it (counted as a start there), and gone from localStorage. Where IndexedDB
// cannot be opened, it stays in localStorage and is saved there.
const earlier = "[data]\nvc=4\nnivel_arcade=17\nhelped1=1\n";
for (const { name, noIndexedDB } of [
  { name: "moved into the page's store", noIndexedDB: false },
  { name: "kept in localStorage where IndexedDB cannot be opened", noIndexedDB: true },
]) {
  check(`progress an earlier build kept in localStorage is ${name}`, async (ctx) => {
    const page = await ctx.fresh();
    if (noIndexedDB) {
      await page.addInitScript(() =>
        Object.defineProperty(window, "indexedDB", { configurable: true, get: () => undefined }));
    }
    // A file of the origin that is not the game, to put the copy where the earlier build did.
    await page.goto(`${ctx.url}icon.svg`);
    await page.evaluate((t) => localStorage.setItem("brelvonda/brelvonda.ini", t), earlier);
    await page.goto(ctx.url);
    await waitReady(page);
    const local = () => page.evaluate(() => localStorage.getItem("brelvonda/brelvonda.ini"));
    const want = earlier.replace("vc=4", "vc=5");
    let now = null;
    const giveUp = Date.now() + 10000;
    while (Date.now() < giveUp) {
      now = noIndexedDB ? await local() : await page.evaluate(() =>
        window.brelvondaSaves.db ? null : "no database");
      if (!noIndexedDB && now === null) now = await storedText(page);
      if (now === want) break;
      await sleep(50);
    }
    expect(now === want, `stored ${JSON.stringify(now)}, not ${JSON.stringify(want)}`);
    if (!noIndexedDB) {
      const left = await local();
      expect(left === null, `localStorage still holds ${JSON.stringify(left)}`);
    }
    await tapUntil(page, 240, 530, (r) => r === "room_select_level", "the level select");
    await tapUntil(page, 240, 200, (r) => r.startsWith("room_nivel_"), "a level");
    expect(await room(page) === "room_nivel_17", `the game opened ${await room(page)}`);
  });
}

// Stored text the game did not write: every key that could be read before is there after the
// first save, the start count raised, the odd characters kept where they stood.
const odd = [
  { name: "a NUL", text: "[data]\nvc=4\n\u0000junk\nnivel_arcade=17\nhelped1=1\n" },
  { name: "a lone surrogate", text: "[data]\nvc=4\n; \ud800\nnivel_arcade=17\nhelped1=1\n" },
  { name: "a byte-order mark", text: "\ufeff[data]\nvc=4\nnivel_arcade=17\nhelped1=1\n" },
];
for (const { name, text } of odd) {
  check(`stored progress with ${name} keeps every key it held`, async (ctx) => {
    const context = await ctx.browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(ctx.url);
    await waitReady(page);
    await replaceStored(page, text);
    await page.reload();
    await waitReady(page);
    let after = null;
    const give_up = Date.now() + 10000;
    while (Date.now() < give_up) {
      after = await storedText(page);
      if (keys(after).vc === "5") break;
      await sleep(50);
    }
    const k = keys(after);
    expect(k.vc === "5", `the start count is ${k.vc}: ${JSON.stringify(after)}`);
    expect(k.nivel_arcade === "17" && k.helped1 === "1", `keys were lost: ${JSON.stringify(after)}`);
    // The start-up save changed the count alone.
    const expected = text.replace("\ud800", "\ufffd").replace("vc=4", "vc=5");
    expect(after === expected, `stored ${JSON.stringify(after)}, not ${JSON.stringify(expected)}`);
    // And the game read the level after the odd line: the level select opens at 17.
    await tapUntil(page, 240, 530, (r) => r === "room_select_level", "the level select");
    await tapUntil(page, 240, 200, (r) => r.startsWith("room_nivel_"), "a level");
    expect(await room(page) === "room_nivel_17", `the game opened ${await room(page)}`);
    await context.close();
  });
}

runChecks("saves", webDir, checks);
