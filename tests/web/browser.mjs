// What the browser test and the first-frame measurement share: Debian's Chromium launched
// headless, the phone-sized touch screen they play in, and how they see the first frame.
// Chromium is `chromium` on the PATH, or the program that BRELVONDA_CHROMIUM names.
import { execFileSync } from "node:child_process";

import { chromium } from "playwright-core";

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

function findChromium() {
  if (process.env.BRELVONDA_CHROMIUM) return process.env.BRELVONDA_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("no chromium on the PATH; install Debian's chromium or set BRELVONDA_CHROMIUM");
  }
}

export function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

// Run in the page before its own scripts (addInitScript): remembers when the first frame
// shows, in milliseconds from the start of the navigation, as window.firstFrameMs.
export function watchFirstFrame() {
  const poll = () => {
    if (window.brelvonda && window.brelvonda.ready) {
      window.firstFrameMs = performance.now();
    } else {
      requestAnimationFrame(poll);
    }
  };
  requestAnimationFrame(poll);
}

// The page's start-up marks, by name, in milliseconds from the start of the navigation.
export function startUpMarks(page) {
  return page.evaluate(() => {
    const at = {};
    for (const m of performance.getEntriesByType("mark")) at[m.name] = m.startTime;
    return at;
  });
}

// Plays named checks one after another in one Chromium, each against a server of its own for
// WEB_DIR: each `run(ctx)` passes or throws. ctx holds the browser, the server's url and the
// server itself (its sent(), asked(), bodies()), and makes what closes after the check:
// context(options) a browser context, fresh(options) a page in a context of its own (both
// phone-sized unless told), stopServer() the server closed early. Prints a line a check, what
// report() prints when given, and LABEL's closing "N passed, N failed", and ends the process,
// with 0 only when every check passed.
export async function runChecks(label, webDir, checks, { report } = {}) {
  const { serve } = await import("./serve.mjs");
  let passed = 0;
  let failed = 0;
  try {
    const browser = await launchChromium();
    try {
      for (const { name, run } of checks) {
        const server = await serve(webDir, "127.0.0.1", 0);
        let serving = true;
        const contexts = [];
        const context = async (options = phone) => {
          const c = await browser.newContext(options);
          contexts.push(c);
          return c;
        };
        const stopServer = async () => {
          if (!serving) return;
          serving = false;
          await server.close();
        };
        const ctx = { browser, url: server.url, server, context, stopServer,
          fresh: async (options = phone) => (await context(options)).newPage() };
        try {
          await run(ctx);
          passed++;
          console.log(`ok    ${name}`);
        } catch (e) {
          failed++;
          console.log(`FAIL  ${name}\n      ${e.message.split("\n")[0]}`);
        } finally {
          for (const c of contexts) await c.close();
          await stopServer();
        }
      }
    } finally {
      await browser.close();
    }
    if (report) report();
  } catch (e) {
    console.log(`${label}: the test could not run: ${e.message}`);
    failed++;
  }
  console.log(`${label}: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
