// Put the page beside its two programs:  node make_site.mjs PAGE_DIR OUT_DIR
// Copies the page's files, draws the icons, and writes the service worker with the list of
// files to keep (the page's, and those of the program the page runs), the digest of each, and a
// version made from all of their contents, so any change to any of them makes returning players
// fetch the new ones, and a worker that fetched a file of another version knows it.
import { createHash } from "node:crypto";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { compressible, iconSizes, pageFiles, programFiles, programs } from "./files.mjs";
import { drawIcon } from "./icon.mjs";
import { encodePng } from "./png.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node make_site.mjs PAGE_DIR OUT_DIR");
  process.exit(2);
}

// Writes only what changed, so the files' times say when they last really changed.
function put(name, bytes) {
  const path = join(outDir, name);
  if (existsSync(path) && readFileSync(path).equals(bytes)) return;
  writeFileSync(path, bytes);
}

for (const name of programFiles) {
  if (!existsSync(join(outDir, name))) {
    console.error(`make_site: ${join(outDir, name)} is missing: build the programs first`);
    process.exit(1);
  }
}

const { copied, kept } = pageFiles(pageDir);
for (const name of copied) put(name, readFileSync(join(pageDir, name)));
for (const size of iconSizes) put(`icon-${size}.png`, encodePng(size, size, drawIcon(size)));

const hash = createHash("sha256");
const digests = {};
for (const name of [...kept, ...programFiles]) {
  const bytes = readFileSync(join(outDir, name));
  hash.update(name).update(bytes);
  digests[name] = createHash("sha256").update(bytes).digest("hex").slice(0, 16);
}
const worker = readFileSync(join(pageDir, "sw.js"), "utf8")
  .replace("@VERSION@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(kept))
  .replace("@PROGRAMS@", JSON.stringify(programs))
  .replace("@DIGESTS@", JSON.stringify(digests));
put("sw.js", Buffer.from(worker));

// Every file that compresses, beside it compressed once at build time (gzip at its best, and
// brotli), for a server to send instead of the file itself to a browser that takes them.
for (const name of [...kept, ...programFiles, "sw.js"].filter((n) => compressible.test(n))) {
  const bytes = readFileSync(join(outDir, name));
  put(`${name}.gz`, gzipSync(bytes, { level: 9 }));
  put(`${name}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
