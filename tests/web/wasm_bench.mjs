// A WebAssembly benchmark of bench/web run in headless Chromium, the browser a player has,
// rather than in Node: the same program (its .js and .wasm from build-web/bench) on a page of
// this machine's own server, its output printed as it comes.
//   node wasm_bench.mjs BENCH_DIR NAME [ARGUMENTS...]
// e.g. node tests/web/wasm_bench.mjs build-web/bench render_bench-simd --benchmark_filter=busy
//      --benchmark_repetitions=5
// Chromium is `chromium` on the PATH, or the program that BRELVONDA_CHROMIUM names.
import { resolve } from "node:path";

import { launchChromium } from "./browser.mjs";
import { serve } from "./serve.mjs";

const [dir, name, ...args] = process.argv.slice(2);
if (!dir || !name) {
  console.error("usage: node wasm_bench.mjs BENCH_DIR NAME [ARGUMENTS...]");
  process.exit(2);
}
const server = await serve(resolve(dir), "127.0.0.1", 0);
const browser = await launchChromium();
let status = 1;
try {
  const page = await browser.newPage();
  page.on("console", (m) => console.log(m.text()));
  await page.goto(`${server.url}${name}.js`);  // any page of the server's origin
  await page.evaluate((a) => {
    window.benchDone = new Promise((done) => {
      window.Module = { arguments: a, onExit: done, noExitRuntime: false,
        postRun: () => done(0), print: (t) => console.log(t), printErr: (t) => console.log(t) };
    });
  }, args);
  await page.addScriptTag({ url: `${name}.js` });
  status = await page.evaluate(() => window.benchDone);
} finally {
  await browser.close();
  await server.close();
}
process.exit(status === 0 || status === undefined ? 0 : 1);
