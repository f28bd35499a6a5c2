// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for use without a network: at installation every file of the page goes into
// a cache named after the site's contents, and from then on requests are answered from it
// first. A new build has a new name; its worker takes over once the page is closed, and
// removes the caches of older builds.
"use strict";

const CACHE = "kelvamor-@KELVAMOR_SITE_HASH@";
const FILES = [
  "./",
  "index.html",
  "boot.js",
  "kelvamor.css",
  "start.js",
  "kelvamor-window.wasm",
  "kelvamor.js",
  "kelvamor.wasm",
  "linkage-panel.js",
  "servo-panel.js",
  "model-store.js",
  "model-list.js",
  "sheet.js",
  "diagram.svg",
  "manifest.webmanifest",
  "kelvamor.svg",
  "kelvamor.png",
];

// Where the browser can route requests itself, the site's files come from the cache without
// this worker being woken for each: the page without a query (which the cache holds as it is
// named), and every other file in the worker's scope. A page with a query (?lang=en) is looked
// up by the fetch handler below, which ignores the query; so is everything, where the browser
// has no routes. A file the cache does not hold comes from the network.
function addRoutes(event) {
  if (!event.addRoutes) return;
  const scope = new URL(self.registration.scope);
  // The scope's path as a pattern: its characters that a pattern reads as syntax escaped.
  const under = scope.pathname.replace(/[\\(){}*+?:]/g, "\\$&") + "*";
  const source = {cacheName: CACHE};
  try {
    event.addRoutes([
      {condition: {requestMode: "navigate", urlPattern: new URLPattern({pathname: under, search: "", baseURL: scope.href})}, source},
      {condition: {requestMode: "navigate"}, source: "fetch-event"},
      {condition: {urlPattern: new URLPattern({pathname: under, baseURL: scope.href})}, source},
    ]).catch(() => {});
  } catch (error) {
    // A browser that knows routes but not these conditions: the fetch handler serves all.
  }
}

self.addEventListener("install", (event) => {
  addRoutes(event);
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((names) =>
      Promise.all(names.filter((n) => n.startsWith("kelvamor-") && n !== CACHE).map((n) => caches.delete(n)))
    ).then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The page's address may carry ?lang=; its files are asked for as they are named, and
      // a search that ignores the query is the slower one.
      cache.match(request, {ignoreSearch: request.mode === "navigate"}).then((hit) => hit || fetch(request))
    )
  );
});
