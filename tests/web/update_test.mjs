// The site put on a server and changed there: the bundle (`./play --web --bundle DIR`) is the
// whole site; a returning player's page is the new version at the first reload after it is
// uploaded, all of it; a page open meanwhile keeps every file of its own version; and a server
// caught halfway through an upload leaves the player on the version before, whole.
//   node update_test.mjs [WEB_DIR]
// WEB_DIR defaults to build-web/web of this checkout. The versions are the bundle of WEB_DIR and
// copies of it whose page, scripts and programs carry a mark, each made by make_site.mjs.
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, symlinkSync,
  writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { runChecks } from "./browser.mjs";
import { expect } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, "../../build-web/web"));
const siteDir = join(here, "../../src/platform/web/site");
const pageDir = join(here, "../../src/platform/web/page");
const { siteFiles } = await import(join(siteDir, "files.mjs"));

const work = mkdtempSync(join(tmpdir(), "brelvonda-update-"));
process.on("exit", () => rmSync(work, { recursive: true, force: true }));

// The files a page fetches, and whose version the checks read.
const watched = ["page.js", "audio_worklet.js", "brelvonda-simd.js", "style.css"];

// v1 is the bundle itself; the others are it with every watched file but style.css marked.
execFileSync(process.execPath, [join(siteDir, "bundle.mjs"), pageDir, webDir, join(work, "v1")]);
function makeVersion(name, mark) {
  const page = join(work, `page-${name}`);
  const out = join(work, name);
  cpSync(pageDir, page, { recursive: true });
  cpSync(join(work, "v1"), out, { recursive: true });
  const marked = (file) => writeFileSync(file, `${readFileSync(file, "utf8")}\n// ${mark}\n`);
  marked(join(page, "page.js"));
  marked(join(page, "audio_worklet.js"));
  const index = join(page, "index.html");
  writeFileSync(index, readFileSync(index, "utf8")
    .replace("</head>", `<meta name="site-version" content="${mark}">\n</head>`));
  for (const p of ["brelvonda.js", "brelvonda-simd.js"]) marked(join(out, p));
  execFileSync(process.execPath, [join(siteDir, "make_site.mjs"), page, out]);
}
makeVersion("v2", "v2");
makeVersion("v3", "v3");
// v3 on its way up: its service worker and most files there, v2's page.js still in place.
cpSync(join(work, "v3"), join(work, "half"), { recursive: true });
for (const f of ["page.js", "page.js.gz", "page.js.br"]) {
  cpSync(join(work, "v2", f), join(work, "half", f));
}

// What the server serves: a link to one version's folder, swapped in one rename.
const live = join(work, "live");
function upload(name) {
  const next = join(work, "live-next");
  rmSync(next, { force: true });
  symlinkSync(join(work, name), next);
  renameSync(next, live);
}
upload("v1");

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitReady(page) {
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 60000 });
}

// The version of the open page's document (v1 has no mark), and of each watched file it fetches.
async function seen(page) {
  return page.evaluate(async (names) => {
    const meta = document.querySelector('meta[name="site-version"]');
    const files = {};
    for (const n of names) files[n] = await (await fetch(n)).text();
    return { document: meta ? meta.content : "v1", files };
  }, watched);
}
function expectVersion(what, got, name) {
  expect(got.document === name, `${what}: the page is ${got.document}, not ${name}`);
  for (const n of watched) {
    const mine = readFileSync(join(work, name, n), "utf8");
    if (got.files[n] === mine) continue;
    const other = ["v1", "v2", "v3"].find((v) => readFileSync(join(work, v, n), "utf8") === got.files[n]);
    throw new Error(`${what}: the ${name} page got ${n} of ${other || "no version"}`);
  }
}

// The version caches the page's origin holds.
const versionCaches = (page) =>
  page.evaluate(async () => (await caches.keys()).filter((n) => /^brelvonda-[0-9a-f]{16}$/.test(n)).sort());

// A page of `name`, served by its service worker (its second load).
async function returningPlayer(ctx, name) {
  upload(name);
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  await page.evaluate(async () => {
    const worker = await navigator.serviceWorker.ready;
    while (worker.active.state !== "activated") await new Promise((done) => setTimeout(done, 20));
  });
  await page.reload();
  await waitReady(page);
  expect(await page.evaluate(() => navigator.serviceWorker.controller !== null),
    "the second visit is not served by the service worker");
  expectVersion("the second visit", await seen(page), name);
  return page;
}

// Asks the browser to look for a new service worker now, as it does on a navigation, and
// waits until that worker is active or has failed: its state.
async function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return "none";
    while (worker.state !== "activated" && worker.state !== "redundant") {
      await new Promise((done) => setTimeout(done, 20));
    }
    return worker.state;
  });
}

const checks = [];
const check = (name, run) => checks.push({ name, run });

check("the bundle is the whole site, each compressed copy its file, and plays", async (ctx) => {
  const bundled = readdirSync(join(work, "v1")).sort();
  const listed = siteFiles(pageDir);
  expect(JSON.stringify(bundled) === JSON.stringify(listed),
    `the bundle holds ${bundled.join(" ")}, not ${listed.join(" ")}`);
  for (const name of bundled.filter((n) => !/\.(gz|br)$/.test(n))) {
    const bytes = readFileSync(join(work, "v1", name));
    for (const [suffix, unpack] of [[".gz", gunzipSync], [".br", brotliDecompressSync]]) {
      const copy = join(work, "v1", name + suffix);
      if (existsSync(copy)) expect(unpack(readFileSync(copy)).equals(bytes), `${name}${suffix} is not ${name}`);
    }
  }
  expect(existsSync(join(work, "v1", "index.html.br")) && existsSync(join(work, "v1", "brelvonda.wasm.gz")),
    "the bundle has no compressed copies");
  upload("v1");
  const page = await ctx.fresh();
  await page.goto(ctx.url);
  await waitReady(page);
  expectVersion("the bundle", await seen(page), "v1");
});

check("a new version is the whole page at the next reload; the page open meanwhile keeps its own", async (ctx) => {
  const page = await returningPlayer(ctx, "v1");
  const [first] = await versionCaches(page);
  upload("v2");
  // The open page: the browser finds the new version, which takes over, and every file the
  // page asks for after that is still its own.
  const state = await lookForUpdate(page);
  expect(state === "activated", `the new service worker is ${state}`);
  expect((await versionCaches(page)).length === 2, "the open page's version was removed under it");
  expectVersion("the page open while the new version took over", await seen(page), "v1");
  // One reload: all of the new version, playing.
  await page.reload();
  await waitReady(page);
  expectVersion("the reload", await seen(page), "v2");
  // With no page of it left open, the old version is removed.
  const giveUp = Date.now() + 10000;
  let left = await versionCaches(page);
  while (left.includes(first) && Date.now() < giveUp) {
    await sleep(100);
    left = await versionCaches(page);
  }
  expect(left.length === 1 && !left.includes(first), `the caches left are ${left.join(", ")}`);
});

check("a server halfway through an upload keeps the version before, whole; the whole new one comes", async (ctx) => {
  const page = await returningPlayer(ctx, "v2");
  upload("half");
  const state = await lookForUpdate(page);
  expect(state === "redundant", `the service worker of a half upload is ${state}`);
  await page.reload();
  await waitReady(page);
  expectVersion("the reload during the upload", await seen(page), "v2");
  upload("v3");
  expect((await lookForUpdate(page)) === "activated", "the whole upload brings no new service worker");
  await page.reload();
  await waitReady(page);
  expectVersion("the reload after the upload", await seen(page), "v3");
});

await runChecks("update", live, checks);
