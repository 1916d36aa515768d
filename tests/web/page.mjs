// What the browser checks of the game's page share: its test hook (window.brelvonda), waits
// that say where the game stood when they gave up, a tap at a point of the field, and its
// stored progress (the record "brelvonda.ini" of the page's IndexedDB store, page/saves.js).
export const iniName = "brelvonda.ini";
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

// In the page: the stored text of the file name, or null; with text given, that text stored
// in its place first. It opens the store as the page does (made when missing).
export function storedInPage([name, text]) {
  return new Promise((done, fail) => {
    const opening = indexedDB.open("brelvonda", 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore("files");
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const tx = db.transaction("files", text === undefined ? "readonly" : "readwrite");
      let out = null;
      if (text !== undefined) tx.objectStore("files").put(text, name);
      const get = tx.objectStore("files").get(name);
      get.onsuccess = () => {
        out = get.result === undefined ? null : get.result;
      };
      tx.oncomplete = () => {
        db.close();
        done(out);
      };
      tx.onabort = () => fail(tx.error);
    };
  });
}

// The stored progress's text, or null when there is none.
export const storedText = (page, name = iniName) => page.evaluate(storedInPage, [name]);

// Waits until the stored text passes test (a RegExp), and gives it; throws after 10 s.
export async function waitStored(page, test, what) {
  const giveUp = Date.now() + 10000;
  for (;;) {
    const text = await storedText(page);
    if (test.test(text || "")) return text;
    if (Date.now() > giveUp) throw new Error(`${what}: ${JSON.stringify(text)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// A key of the stored progress as a number, or null when it is not there.
export async function savedKey(page, key) {
  const text = await storedText(page);
  if (text === null) return null;
  const line = text.split("\n").find((l) => l.startsWith(`${key}=`));
  return line === undefined ? null : Number(line.slice(key.length + 1));
}

// A save goes through the storage lock, which can grant it a little after the step that made
// it: this waits until the stored key holds value, and throws with what was stored after 10 s.
export async function waitSaved(page, key, value, what) {
  const giveUp = Date.now() + 10000;
  for (;;) {
    const now = await savedKey(page, key);
    if (now === value) return;
    if (Date.now() > giveUp) throw new Error(`${key} is ${now} ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Puts text in the page's stored progress in place of the page's own. The page saves its start
// through the storage lock, which can come after the page says it is ready, and that save
// landing on the text would count one more start: so this waits for it first (the page must be
// the first of its context to store the progress).
export async function replaceStored(page, text) {
  const giveUp = Date.now() + 10000;
  while ((await storedText(page)) === null) {
    if (Date.now() > giveUp) throw new Error("the page never stored its start");
    await new Promise((done) => setTimeout(done, 50));
  }
  await page.evaluate(storedInPage, [iniName, text]);
}

// A finger on the phone at (x, y) of the field.
export async function tapField(page, [x, y]) {
  const box = await page.locator("#field").boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / field.width,
    box.y + (y * box.height) / field.height);
}
