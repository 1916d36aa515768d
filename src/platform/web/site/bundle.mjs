// The site as static files for any server:  node bundle.mjs PAGE_DIR WEB_DIR DIR
// Copies every file of the built site in WEB_DIR (the page, the icons, the two programs, the
// service worker and the gzip and brotli copies) into DIR, made when missing. Any other file in
// DIR is left as it is. docs/deploy.md says how to serve it.
import { copyFileSync, existsSync, mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

import { siteFiles } from "./files.mjs";

const [pageDir, webDir, dir] = process.argv.slice(2);
if (!pageDir || !webDir || !dir) {
  console.error("usage: node bundle.mjs PAGE_DIR WEB_DIR DIR");
  process.exit(2);
}
const names = siteFiles(pageDir);
const missing = names.filter((n) => !existsSync(join(webDir, n)));
if (missing.length > 0) {
  console.error(`bundle: ${webDir} has no ${missing.join(", ")}: build the web page first`);
  process.exit(1);
}
if (existsSync(dir) && !statSync(dir).isDirectory()) {
  console.error(`bundle: ${dir} is not a folder`);
  process.exit(1);
}
mkdirSync(dir, { recursive: true });
let bytes = 0;
for (const name of names) {
  copyFileSync(join(webDir, name), join(dir, name));
  bytes += readFileSync(join(dir, name)).length;
}
console.log(`The site is in ${dir}: ${names.length} files, ${bytes} bytes (docs/deploy.md says how to serve it)`);
