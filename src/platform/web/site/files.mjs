// Which files make the site: what make_site.mjs writes beside the two programs and what a
// bundle (bundle.mjs) carries to a server.
import { readdirSync } from "node:fs";

// The plain program first: the one a service worker keeps when it is not told which.
export const programs = ["brelvonda", "brelvonda-simd"];
export const programFiles = programs.flatMap((p) => [`${p}.js`, `${p}.wasm`]);
export const iconSizes = [192, 512];

// The page's files copied as they are (every file of PAGE_DIR but the service worker, which is
// stamped), and the ones the service worker keeps: those and the icons drawn for the page.
export function pageFiles(pageDir) {
  const copied = readdirSync(pageDir).filter((name) => name !== "sw.js").sort();
  const kept = [...copied, ...iconSizes.map((s) => `icon-${s}.png`)].sort();
  return { copied, kept };
}

// Every file that compresses has a gzip and a brotli copy beside it.
export const compressible = /\.(html|js|mjs|css|wasm|webmanifest|json|svg)$/;

// Every file of the site: the kept ones, the programs, the service worker and the compressed
// copies of those that compress.
export function siteFiles(pageDir) {
  const plain = [...pageFiles(pageDir).kept, ...programFiles, "sw.js"];
  const copies = plain.filter((n) => compressible.test(n)).flatMap((n) => [`${n}.gz`, `${n}.br`]);
  return [...plain, ...copies].sort();
}
