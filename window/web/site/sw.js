// Kavlo's service worker: keeps the site on the first visit, so that every later visit starts
// without the network. Each build names its cache by what it holds; a new build's worker is
// fetched on the next visit, keeps the new files and deletes the caches of older builds.
const version = "unstamped";
const cacheName = `kavlo-${version}`;
const files = ["./", "index.html", "manifest.webmanifest", "kavlo-192.png", "kavlo-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Past any HTTP cache, so that a new build never keeps an older build's files.
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("kavlo-") && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    caches.open(cacheName).then((cache) => cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))),
  );
});
