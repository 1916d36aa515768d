// The README's download sizes against the built site: each program's files, the font they
// embed, the page's own files and the icons, raw and gzipped by `gzip -9`, file by file, and what
// a first visit sends (the page and the service worker's copies, as web_test measures it). A
// figure more than 3% (and more than 1 KB) from the built files' fails, and the line to write
// instead is printed.
//   node sizes_test.mjs [WEB_DIR]
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { runChecks } from "./browser.mjs";
import { expect } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const webDir = resolve(process.argv[2] || join(repo, "build-web/web"));
const readme = join(repo, "README.md");
const font = join(webDir, "..", "generated", "DejaVuSans-ascii.ttf");
const pageDir = join(repo, "src/platform/web/page");

const kb = (bytes) => Math.round(bytes / 1024);
// Raw and gzipped bytes of files in a folder, summed.
function sizes(dir, names) {
  let raw = 0;
  let gz = 0;
  for (const name of names) {
    raw += readFileSync(join(dir, name)).length;
    gz += execFileSync("gzip", ["-9", "-c", join(dir, name)], { maxBuffer: 1 << 26 }).length;
  }
  return { raw, gz };
}

// What the built files weigh, in the README's words and order.
function built() {
  const pageFiles = readdirSync(pageDir).sort();
  return [
    { what: "brelvonda-simd.wasm", ...sizes(webDir, ["brelvonda-simd.wasm"]) },
    { what: "brelvonda.wasm", ...sizes(webDir, ["brelvonda.wasm"]) },
    { what: "the embedded font", ...sizes(dirname(font), ["DejaVuSans-ascii.ttf"]) },
    { what: "each program's script", ...sizes(webDir, ["brelvonda.js"]) },
    { what: "the page, its scripts and the service worker", ...sizes(webDir, pageFiles) },
    { what: "the icons", ...sizes(webDir, ["icon-192.png", "icon-512.png"]) },
  ];
}

// The README's sentence of sizes: "NAME RAW / GZIP" pairs in KB, in the order above, then
// "a first visit is about N KB".
function written() {
  const text = readFileSync(readme, "utf8").replace(/\s+/g, " ");
  const start = text.indexOf("Download (KB");
  expect(start >= 0, "README.md has no sentence beginning \"Download (KB\"");
  const sentence = text.slice(start, text.indexOf("first visit is about", start) + 40);
  const pairs = [...sentence.matchAll(/([\d,]+) \/ ([\d,]+)/g)].map((m) => ({
    raw: Number(m[1].replace(/,/g, "")), gz: Number(m[2].replace(/,/g, "")) }));
  const visit = /first visit is about ([\d,]+) KB/.exec(sentence);
  expect(visit, "README.md's sizes do not say \"a first visit is about N KB\"");
  return { pairs, visit: Number(visit[1].replace(/,/g, "")) };
}

const near = (written, real) => Math.abs(written - real) <= Math.max(1, 0.03 * real);

const checks = [];
const check = (name, run) => checks.push({ name, run });

check("the README's download sizes are the built files'", async () => {
  const real = built();
  const { pairs } = written();
  expect(pairs.length === real.length,
    `README.md gives ${pairs.length} pairs of sizes, the site has ${real.length}`);
  const wrong = real.filter((r, k) => !near(pairs[k].raw, kb(r.raw)) || !near(pairs[k].gz, kb(r.gz)));
  if (wrong.length > 0) {
    console.log("README.md's sizes, as built (KB, raw / gzip -9):");
    for (const r of real) console.log(`  ${r.what} ${kb(r.raw).toLocaleString("en")} / ${kb(r.gz)}`);
  }
  expect(wrong.length === 0, `README.md's sizes of ${wrong.map((r) => r.what).join(", ")} are ` +
    "more than 3% off the built files'");
});

check("a first visit sends about what the README says", async (ctx) => {
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 30000 });
  await page.evaluate(async () => {
    const worker = await navigator.serviceWorker.ready;
    while (worker.active.state !== "activated") await new Promise((done) => setTimeout(done, 20));
  });
  const sent = kb(ctx.server.sent());
  const { visit } = written();
  expect(Math.abs(visit - sent) <= Math.max(2, 0.05 * sent),
    `README.md says a first visit is about ${visit} KB; it sent ${sent} KB`);
});

runChecks("sizes", webDir, checks);
