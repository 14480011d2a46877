// The installable app: registers the service worker that keeps the page's files for starts without a
// network (web/pwa/sw.js). window.mandateOfflineReady resolves once the page's files are all kept and
// this page is served from them (false where the browser has no service workers, e.g. a plain-http
// address other than this machine).
(function () {
  if (!('serviceWorker' in navigator)) {
    window.mandateOfflineReady = Promise.resolve(false);
    return;
  }
  window.mandateOfflineReady = new Promise((resolve) => {
    const controlled = () => {
      if (navigator.serviceWorker.controller) resolve(true);
      else navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), { once: true });
    };
    navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then(controlled)
      .catch((err) => {
        console.warn('offline: the page cannot be kept for starts without a network (' + err + ')');
        resolve(false);
      });
  });
})();
