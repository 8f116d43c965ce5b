// Kavlo's service worker: keeps the site on the first visit, so that every later visit starts
// without the network. Only a whole build replaces the copy it keeps: the build writes here the
// SHA-256 of every file it keeps, and a file that arrives cut short, or from another build (a
// deploy that uploads one file before another), fails the install. The copy already kept then
// goes on serving, and the next visit tries again.
const version = "unstamped";
// Each file that the worker keeps, by its name in the site, with the digest of its bytes.
const digests = {};
// The page itself answers its folder's address too.
const page = "index.html";

// One deployment's caches are its own: several may share an origin (/kavlo/ and /kavlo-beta/).
const scopePrefix = `kavlo ${self.registration.scope} `;
const cacheName = scopePrefix + version;
// Builds before the per-deployment names kept their copy as "kavlo-<version>": a whole page
// kept twice, that nothing would ever delete.
const oldScheme = /^kavlo-[^ ]+$/;

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, "0")).join("");

// A file of this build, fetched past any HTTP cache and checked against its digest.
async function fetchChecked(name) {
  const response = await fetch(new Request(name, { cache: "reload" }));
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  if (digest !== digests[name]) {
    throw new Error(`${name} is not this build's: its digest is ${digest}`);
  }
  // A host that serves clean addresses redirects index.html to its folder. Browsers refuse a
  // redirected response as the answer to a visit, so the kept copy is the bytes alone.
  if (response.redirected) {
    return new Response(await response.blob(), { status: response.status, statusText: response.statusText, headers: response.headers });
  }
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      // Every file is checked before any is kept, so that a cache holds a whole build or nothing.
      const names = Object.keys(digests);
      const responses = await Promise.all(names.map(fetchChecked));
      const cache = await caches.open(cacheName);
      await cache.put("./", responses[names.indexOf(page)].clone());
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => (name.startsWith(scopePrefix) && name !== cacheName) || oldScheme.test(name)).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// What the cache holds answers at once, whatever the address's query (a shared link may carry
// one); what it does not hold comes from the network. A page asked for while the network fails
// is the kept page.
async function answer(request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) {
    return kept;
  }
  try {
    return await fetch(request);
  } catch (error) {
    const keptPage = request.mode === "navigate" ? await cache.match(page) : undefined;
    if (keptPage) {
      return keptPage;
    }
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  if (event.request.method === "GET") {
    event.respondWith(answer(event.request));
  }
});
