// The service worker of the page: keeps every file of the page in a cache named after a hash of them,
// so the game starts without a network after the first visit; a new build (another hash) fills a new
// cache and drops the old ones. web/pwa/install.sh fills in the version and the file list.
const VERSION = '@VERSION@';
const CACHE = 'mandate-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // 'reload' skips the HTTP cache, so the new cache never takes an old build's file.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('mandate-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The page's own files come from the cache (the query, ?lang=ko or ?seed=N, does not make another
// page); anything else, or a file the cache lacks, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
