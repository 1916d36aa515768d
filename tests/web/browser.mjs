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
