// The progress code in the browser, on a 390 x 844 phone: the settings of one page show its
// code, and a second page with nothing saved takes it in from the keyboard, or from the page's
// text field, and has the levels and the high score.
//   node codeui_test.mjs [WEB_DIR]
// WEB_DIR defaults to build-web/web of this checkout. Chromium is `chromium` on the PATH, or
// the program that BRELVONDA_CHROMIUM names.
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { phone, runChecks } from "./browser.mjs";
import { expect, hook, replaceStored, storedText, tapField, waitFor, waitScreen, waitStored, waitSteps } from
  "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, "../../build-web/web"));
// Where the game puts its buttons, in field pixels.
const settingsButton = [60, 660];
const codeButton = [240, 600];
const enterButton = [240, 680];


// The page with a saved file, on the menu's settings.
async function openSettings(page, url, ini) {
  await page.goto(url);
  await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
  await replaceStored(page, ini);
  await page.reload();
  await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
  await waitSteps(page, 160);
  await tapField(page, settingsButton);
  await waitScreen(page, "settings");
}

const checks = [
  {
    name: "a code shown on one page is typed into a page with nothing saved",
    async run({ browser, url }) {
      const phoneA = await browser.newContext(phone);
      const phoneB = await browser.newContext(phone);
      try {
        const a = await phoneA.newPage();
        await openSettings(a, url, "[data]\nvc=5\nhelped1=1\nnivel_arcade=9\nnivel_relax=4\nhscore=31415\n");
        await tapField(a, codeButton);
        await waitScreen(a, "progress_code");
        const code = (await hook(a, "overlay")).code;
        expect(/^[2-9ACFHLRWY-]{13}$/.test(code || ""), `no code shown: ${code}`);

        const b = await phoneB.newPage();
        await openSettings(b, url, "[data]\nvc=5\nhelped1=1\n");
        await tapField(b, enterButton);
        await waitScreen(b, "enter_code");
        // One symbol wrong first: refused, and nothing saved.
        const wrong = (code[0] === "A" ? "C" : "A") + code.slice(1);
        await b.keyboard.type(wrong);
        await b.keyboard.press("Enter");
        await waitFor(b, () => window.brelvonda.overlay().answer.startsWith("Not a valid code: a symbol is wrong"), null,
          "the wrong code was not refused");
        const kept = await storedText(b);
        expect(!/nivel_arcade=9/.test(kept), `the refused code changed the save: ${kept}`);
        for (let k = 0; k < wrong.length; k++) await b.keyboard.press("Backspace");
        await waitFor(b, () => window.brelvonda.overlay().entry === "", null, "Backspace did not erase");
        await b.keyboard.type(code.toLowerCase());
        await b.keyboard.press("Enter");
        await waitFor(b, () => window.brelvonda.overlay().answer === "Code taken", null,
          "the code was not taken");
        const saved = await waitStored(b, /nivel_arcade=9/, "the levels were not saved");
        expect(/nivel_relax=4/.test(saved) && /hscore=31415/.test(saved), `saved: ${saved}`);
        // A reload starts from what was saved.
        await b.reload();
        await waitFor(b, () => window.brelvonda && window.brelvonda.ready === true, null, "no page", 60000);
        const g = (await hook(b, "dump")).globals;
        expect(g.nivel_arcade === 9 && g.nivel_relax === 4 && g.hscore === 31415,
          `after a reload: arcade ${g.nivel_arcade}, relax ${g.nivel_relax}, hscore ${g.hscore}`);
      } finally {
        await phoneA.close();
        await phoneB.close();
      }
    },
  },
  {
    name: "the page's field shows the code with a copy button and hands a code typed in it to the game",
    async run({ browser, url }) {
      const phoneA = await browser.newContext(phone);
      const phoneB = await browser.newContext(phone);
      try {
        const a = await phoneA.newPage();
        await openSettings(a, url, "[data]\nvc=5\nhelped1=1\nnivel_arcade=12\nnivel_relax=7\nhscore=27000\n");
        expect(await a.locator("#code-box").isHidden(), "the code's field shows on the settings");
        await tapField(a, codeButton);
        await waitScreen(a, "progress_code");
        const code = (await hook(a, "overlay")).code;
        await a.locator("#code-copy").waitFor({ state: "visible", timeout: 5000 });
        expect(await a.locator("#code-field").inputValue() === code, "the field does not hold the code shown");
        expect(await a.locator("#code-take").isHidden(), "the page offers to enter a code it shows");

        const b = await phoneB.newPage();
        await openSettings(b, url, "[data]\nvc=5\nhelped1=1\n");
        await tapField(b, enterButton);
        await waitScreen(b, "enter_code");
        await b.locator("#code-take").waitFor({ state: "visible", timeout: 5000 });
        // A wrong symbol is refused by the game's reader; the field's keys never reach the game.
        const wrong = (code[0] === "A" ? "C" : "A") + code.slice(1);
        await b.locator("#code-field").fill(wrong);
        await b.locator("#code-field").press("a");
        expect((await hook(b, "overlay")).entry === "", "a key typed in the field reached the game");
        await b.locator("#code-field").fill(wrong);
        await b.locator("#code-take").click();
        await waitFor(b, () => window.brelvonda.overlay().answer.startsWith("Not a valid code: a symbol is wrong"), null,
          "the wrong code was not refused");
        await b.locator("#code-field").fill(code.toLowerCase());
        await b.locator("#code-field").press("Enter");
        await waitFor(b, () => window.brelvonda.overlay().answer === "Code taken", null,
          "the code from the field was not taken");
        const saved = await waitStored(b, /nivel_arcade=12/, "the levels were not saved");
        expect(/nivel_relax=7/.test(saved) && /hscore=27000/.test(saved), `saved: ${saved}`);
      } finally {
        await phoneA.close();
        await phoneB.close();
      }
    },
  },
];

runChecks("codeui", webDir, checks);
