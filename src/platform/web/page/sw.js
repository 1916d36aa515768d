// The service worker: every file of the game is kept in a cache named after this version of
// them, and served from there first, so a second visit plays with no network at all. A new
// version (another name, stamped in when the site is built) takes its files anew, takes over
// at once and removes the caches of the versions before it. It takes them through the
// browser's own cache, checked with the server: what the page has just fetched comes back
// unchanged for a few bytes instead of being downloaded a second time. Of the two programs it
// keeps the one the page runs, which the page names when it registers the worker
// (sw.js?program=NAME): the other is never downloaded.
"use strict";

const version = "brelvonda-@VERSION@";
const programs = @PROGRAMS@;
const asked = new URL(self.location.href).searchParams.get("program");
const program = programs.includes(asked) ? asked : programs[0];
const files = [...@FILES@, `${program}.js`, `${program}.wasm`];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(version)
      .then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: "no-cache"}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith("brelvonda-") && n !== version)
      .map((n) => caches.delete(n)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page under any address of its folder is index.html.
  const lookup = request.mode === "navigate" ? "index.html" : request;
  event.respondWith(caches.open(version).then((cache) =>
    cache.match(lookup, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
