// The page's service worker (sw.js, which tools/web/finish_page.py makes
// from this with the build's VERSION and FILES above): after one visit the
// game loads and plays with no network. Every file of one build is cached
// under that build's name, and only a whole cache is ever used, so a page
// never mixes the files of two builds.
'use strict';

const CACHE = 'velquor-' + VERSION;

self.addEventListener('install', (event) => {
  // The new build's files, all of them, before it takes over.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('velquor-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's own files come from its cache (the page's address with any
// ?verbose or #replay= on it is the page); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
