// The game on a slow phone: Chromium's processor slowed four times, level 48 in play with a tap
// every 300 ms for 10 s, once with each program. The rules must keep their 60 steps a second
// and the page its frames. The bounds leave room for a loaded machine of two cores; the
// figures are printed (speed.mjs measures them at length, docs/performance.md has them).
//   node speed_test.mjs [WEB_DIR]
// WEB_DIR defaults to build-web/web of this checkout. Chromium is `chromium` on the PATH, or
// the program that BRELVONDA_CHROMIUM names.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { runChecks } from "./browser.mjs";
import { describe, openLevel48, playSlowed } from "./speed.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, "../../build-web/web"));

// Before the page showed frames at the field's size, the same run gave 17 steps a second, every
// frame late and every frame a long task of some 200 ms; the bounds catch that with room for a
// loaded machine of two cores running other checks beside this one.
const bounds = {
  stepsPerSecond: 50,  // over the run: 60 when every frame is on time or caught up
  slowestSecond: 30,  // a late frame is caught up within the second
  lateShare: 0.5,  // of the frames
  longestTaskMs: 250,
  costP50Ms: 25,  // the game's own frame, at a quarter of the processor
};

// Games played at most for one program, when the level ends before the run does.
const maxGames = 3;

const programs = [
  { name: "SIMD", query: "" },
  { name: "plain", query: "?program=plain" },
];

// The page seeds its game from the clock, so the taps now and then lose (or win) the level
// before the run is over; such a run says nothing of speed and is played again.
async function measure(context, url) {
  let f;
  for (let game = 1; ; game++) {
    const page = await context.newPage();
    await openLevel48(page, url);
    f = await playSlowed(page, { rate: 4, seconds: 10 });
    console.log(`      ${describe(f)}`);
    await page.close();
    if (f.room === "room_nivel_48" || game === maxGames) return f;
    console.log(`      the level ended (room "${f.room}"): played again`);
  }
}

function missedBounds(f) {
  const problems = [];
  if (f.room !== "room_nivel_48") problems.push(`the level ended (room "${f.room}")`);
  if (f.stepsPerSecond < bounds.stepsPerSecond) {
    problems.push(`${f.stepsPerSecond.toFixed(1)} steps a second`);
  }
  if (f.slowestSecond < bounds.slowestSecond) problems.push(`a second of ${f.slowestSecond} steps`);
  if (f.late > bounds.lateShare * f.frames) problems.push(`${f.late} of ${f.frames} frames late`);
  if (!f.noLongTasks && f.longestTask > bounds.longestTaskMs) {
    problems.push(`a task of ${Math.round(f.longestTask)} ms`);
  }
  if (f.costP50 > bounds.costP50Ms) {
    problems.push(`the game's frame takes ${f.costP50.toFixed(1)} ms (median)`);
  }
  return problems;
}

// A miss of the bounds is measured once more before it fails: a burst of load from outside
// the page (another program's build, say) misses them once; a slow page twice.
runChecks("speed", webDir, programs.map((program) => ({
  name: `the ${program.name} program keeps 60 steps a second with the processor slowed 4 times`,
  run: async (ctx) => {
    const context = await ctx.context();
    let problems = [];
    for (let attempt = 1; attempt <= 2; attempt++) {
      const f = await measure(context, `${ctx.url}${program.query}`);
      problems = missedBounds(f);
      if (problems.length === 0 || f.room !== "room_nivel_48") break;
      if (attempt === 1) console.log(`      missed: ${problems.join("; ")}; measured again`);
    }
    if (problems.length) throw new Error(problems.join("; "));
  },
})));
