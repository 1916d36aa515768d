// The service worker: every file of the game is kept in a cache named after this version of
// them, and served from there first, so a second visit plays with no network at all. A new
// version (another name, stamped in when the site is built) takes its files anew and takes over
// at once: the next page opened (a reload) is the new version. It takes them through the
// browser's own cache, checked with the server: what the page has just fetched comes back
// unchanged for a few bytes instead of being downloaded a second time. Of the two programs it
// keeps the one the page runs, which the page names when it registers the worker
// (sw.js?program=NAME): the other is never downloaded.
//
// A page never mixes two versions. Each file taken must be the one this version was built with
// (its digest is stamped in beside its name): a server caught halfway through an upload fails
// the install, and the version before stays until the whole new one is there. And a page is
// served to its end by the version that served its document: which one is noted under the
// page's id, and a version's files are removed only once no open page was served by it, so a
// page opened before the new version took over still gets its own sound worklet, say, later on.
"use strict";

const prefix = "brelvonda-";
const version = `${prefix}@VERSION@`;
const programs = @PROGRAMS@;
const digests = @DIGESTS@;
const asked = new URL(self.location.href).searchParams.get("program");
const program = programs.includes(asked) ? asked : programs[0];
const files = [...@FILES@, `${program}.js`, `${program}.wasm`];

// Which version served each open page: a cache of its own, one entry a page, its body the
// version's name.
const notes = `${prefix}pages`;
const noteOf = (clientId) => new Request(`brelvonda-page/${encodeURIComponent(clientId)}`);
const served = new Map();

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(sum, (b) => b.toString(16).padStart(2, "0")).join("").slice(0, 16);
}

async function take(file) {
  const response = await fetch(new Request(file, {cache: "no-cache"}));
  if (!response.ok) throw new Error(`${file}: the server answered ${response.status}`);
  if ((await digestOf(response)) !== digests[file]) {
    throw new Error(`${file} is not the file of this version (the site is being changed?)`);
  }
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Every file first, then the cache: a failed install leaves no half of a version.
    const responses = await Promise.all(files.map(take));
    const cache = await caches.open(version);
    await Promise.all(files.map((f, i) => cache.put(f, responses[i])));
    await self.skipWaiting();
  })());
});

// The versions that open pages were served by, the notes of closed pages dropped, and the
// caches of every other version removed.
async function tidy() {
  const kept = new Set([version, notes]);
  const book = await caches.open(notes);
  for (const key of await book.keys()) {
    const id = decodeURIComponent(new URL(key.url).pathname.split("/").pop());
    if (await self.clients.get(id)) {
      kept.add(await (await book.match(key)).text());
    } else {
      served.delete(id);
      await book.delete(key);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(prefix) && !kept.has(name)) await caches.delete(name);
  }
}

self.addEventListener("activate", (event) => event.waitUntil(tidy()));

// The version that served the page `clientId`; this one for a page it does not know.
async function versionOf(clientId) {
  if (!clientId) return version;
  if (!served.has(clientId)) {
    const note = await (await caches.open(notes)).match(noteOf(clientId));
    served.set(clientId, note ? await note.text() : version);
  }
  return served.get(clientId);
}

// Set when a page was opened: the first file a page of this version asks for then (by then the
// page it replaced is gone) tidies the versions up.
let untidy = false;
async function tidyFor(clientId) {
  if ((await versionOf(clientId)) === version) {
    await tidy();
  } else {
    untidy = true;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page under any address of its folder is index.html.
    event.respondWith((async () => {
      const id = event.resultingClientId;
      if (id) {
        served.set(id, version);
        await (await caches.open(notes)).put(noteOf(id), new Response(version));
      }
      untidy = true;
      const cache = await caches.open(version);
      return (await cache.match("index.html")) || fetch(request);
    })());
    return;
  }
  if (untidy) {
    untidy = false;
    event.waitUntil(tidyFor(event.clientId));
  }
  event.respondWith((async () => {
    const name = await versionOf(event.clientId);
    const hit = await caches.match(request, {cacheName: name, ignoreSearch: true});
    return hit || fetch(request);
  })());
});
