// The page's offline copy: every file of the build is kept in a cache named after the digests of
// them all, so that a new build brings a new cache and the old one is dropped. The build puts
// self.brumbloxFiles (each file's size and digest) and self.brumbloxVersion above this code.
'use strict';

const cacheName = 'brumblox-' + self.brumbloxVersion;

// The network's copy, never the browser's HTTP cache: an older file must not enter a new cache.
// The folder's own address is kept too where the server answers it with the page.
self.addEventListener('install', event => {
  const fresh = name => new Request(name, { cache: 'reload' });
  const names = ['files.js', ...Object.keys(self.brumbloxFiles)];
  event.waitUntil(caches.open(cacheName)
    .then(cache => cache.addAll(names.map(fresh)).then(() => cache.add(fresh('./')).catch(() => {})))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key.startsWith('brumblox-') && key !== cacheName)
                                  .map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The cached file when there is one (the query of a test's address aside), else the network's.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(cached => cached || fetch(event.request)));
});
