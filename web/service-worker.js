// The game offline: every file of one build, kept together in a cache named by the build's
// version, so a page never runs one build's tiltyard.js with another's tiltyard.wasm.
// BUILD (above, written by tools/finish-site.py) lists the files with their digests.
//
// A new build installs beside the old one and waits: it takes over when no page of the old
// one is open any more (the next launch), and then deletes the old cache.
"use strict";

var PREFIX = "tiltyard-";
var CACHE = PREFIX + BUILD.version;
var PAGE = "index.html";

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(BUILD.files).map(function (name) {
      // Checked with the server, and refused unless it is this build's file: a deploy that
      // lands half-way through fails this install, and the next visit tries again.
      return fetch(name, { cache: "no-cache", integrity: BUILD.files[name] }).then(function (r) {
        if (!r.ok) throw new Error(name + ": HTTP " + r.status);
        return cache.put(name, r);
      });
    }));
  }).catch(function (e) {
    return caches.delete(CACHE).then(function () { throw e; });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf(PREFIX) === 0 && k !== CACHE;
    }).map(function (k) { return caches.delete(k); }));
  }));
});

// The cached name for a request, or null for what this build does not hold. Every address of
// the page (?seed=7&autoplay=win too) is the one cached page; its options are read by the game.
function cachedName(request) {
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate") return name === "" || name === PAGE ? PAGE : null;
  return Object.prototype.hasOwnProperty.call(BUILD.files, name) ? name : null;
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var name = cachedName(request);
  if (!name) return;
  event.respondWith(caches.open(CACHE)
    .then(function (cache) { return cache.match(name); })
    .catch(function () { return null; }) // storage gone: the network, as without a worker
    .then(function (hit) { return hit || fetch(request); }));
});
