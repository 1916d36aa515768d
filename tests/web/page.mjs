// What the browser checks of the game's page share: its test hook (window.brelvonda), waits
// that say where the game stood when they gave up, and a tap at a point of the field.
export const iniKey = "brelvonda/brelvonda.ini";
export const field = { width: 480, height: 854 };

export function expect(ok, what) {
  if (!ok) throw new Error(what);
}

// One of the hook's readings: "room", "step", "overlay"...
export const hook = (page, what) => page.evaluate((w) => window.brelvonda[w](), what);

export async function waitFor(page, test, arg, what, timeout = 10000) {
  await page.waitForFunction(test, arg, { timeout }).catch(async () => {
    throw new Error(`${what} (the room is "${await hook(page, "room")}", the overlay ` +
      `${JSON.stringify(await hook(page, "overlay"))})`);
  });
}
export const waitRoom = (page, name) =>
  waitFor(page, (n) => window.brelvonda.room() === n, name, `no room ${name}`);
export const waitScreen = (page, name) =>
  waitFor(page, (n) => (window.brelvonda.overlay().screen || "") === n, name, `no screen "${name}"`);
export async function waitSteps(page, count) {
  const from = await hook(page, "step");
  await waitFor(page, (n) => window.brelvonda.step() >= n, from + count, `${count} steps did not run`);
}

// A finger on the phone at (x, y) of the field.
export async function tapField(page, [x, y]) {
  const box = await page.locator("#field").boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / field.width,
    box.y + (y * box.height) / field.height);
}
