// The page's side of the game, run before the runtime starts: the page's query becomes the game's
// command line, the canvas is kept at 9:16 inside the viewport, the browser's back button becomes the
// back key, the game's log reaches the console at its level, and the page API for tests is set up
// (window.mandateReady, window.mandateDrive, window.mandateStatus).
(function () {
  const query = new URLSearchParams(window.location.search);
  const driverMode = query.get('driver') === '1';
  const args = ['--data-dir', '/save'];
  const lang = query.get('lang');
  if (lang === 'ko' || lang === 'en') args.push('--lang', lang);
  const seed = query.get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) args.push('--seed', seed);
  const ads = query.get('ads');
  if (ads === 'finish' || ads === 'skip' || ads === 'fail') args.push('--ads', ads);
  if (driverMode) args.push('--driver');
  Module.arguments = args;
  const korean = lang ? lang === 'ko' : (navigator.language || '').toLowerCase().startsWith('ko');

  const canvas = document.getElementById('canvas');
  Module.canvas = canvas;

  // The canvas is the largest 9:16 box in the viewport, centred. SDL reads its CSS size on every
  // resize (rotation included) and gives it device pixels behind it, so it stays sharp; this listener
  // is added before SDL's, so SDL sees the new size.
  function fitCanvas() {
    const vw = document.documentElement.clientWidth || window.innerWidth;
    const vh = document.documentElement.clientHeight || window.innerHeight;
    let h = vh;
    let w = Math.floor((h * 9) / 16);
    if (w > vw) {
      w = vw;
      h = Math.floor((w * 16) / 9);
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((vw - w) / 2) + 'px';
    canvas.style.top = Math.floor((vh - h) / 2) + 'px';
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const notice = document.getElementById('notice');
  function show(text) {
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
  }

  // The game's log: "error: " lines are errors, "warning: " and the program's own notes warnings.
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => {
    if (line.startsWith('error: ')) console.error(line);
    else if (line.startsWith('warning: ') || line.startsWith('mandate: ') || line.startsWith('save: ')) console.warn(line);
    else console.log(line);
  };

  // The save folder exists before main() opens the store (the storage script mounts it on IndexedDB
  // when it can; without that the save lives in memory for this visit).
  Module.preRun = Module.preRun || [];
  Module.preRun.unshift(() => {
    try { FS.mkdir('/save'); } catch (e) { /* already there */ }
    if (query.get('renderer') === 'software') ENV.MANDATE_RENDERER = 'software';
  });

  // Milliseconds since navigation at each stage of the start, for the page's benchmark.
  window.mandateTimes = { script: performance.now() };
  Module.preRun.push(() => { window.mandateTimes.preRun = performance.now(); });
  Module.onRuntimeInitialized = () => { window.mandateTimes.runtime = performance.now(); };

  let resolveReady;
  window.mandateReady = new Promise((resolve) => { resolveReady = resolve; });
  Module.mandateFirstFrame = () => {
    window.mandateTimes.firstFrame = performance.now();
    const loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    resolveReady();
  };

  // The browser's back button or gesture is the back key: the page keeps one history entry of its own
  // and puts it back each time it is used. Browsers skip entries made before the player has touched
  // the page, so it is made at the first touch, click or key.
  let ownEntry = false;
  let quitting = false;
  function makeEntry() {
    if (ownEntry || quitting) return;
    ownEntry = true;
    history.pushState({ mandate: true }, '');
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) window.addEventListener(type, makeEntry, { capture: true });
  window.addEventListener('popstate', () => {
    if (quitting || !ownEntry) return;
    if (Module._mandate_back) Module._mandate_back();
    history.pushState({ mandate: true }, '');
  });

  // Quitting from the main menu leaves the page, as the desktop game closes its window; when there is
  // no page to go back to (or in driver mode) the page says goodbye instead.
  Module.mandateQuit = () => {
    quitting = true;
    canvas.hidden = true;
    show(korean ? '플레이해 주셔서 감사합니다.' : 'Thanks for playing.');
    if (!driverMode) history.go(ownEntry ? -2 : -1);
  };

  window.onerror = (message) => {
    show((korean ? '게임을 계속할 수 없습니다: ' : 'The game cannot go on: ') + message);
  };

  // For tests and the benchmark. Other page scripts add their parts with Module.statusParts.push(fn).
  Module.statusParts = Module.statusParts || [];
  window.mandateStatus = () => {
    const status = { storage: 'memory', audio: 'off', renderer: 'software', ticks: 0 };
    for (const part of Module.statusParts) Object.assign(status, part());
    if (Module._mandate_ticks) {
      status.ticks = Module._mandate_ticks();
      status.renderer = Module.UTF8ToString(Module._mandate_renderer());
    }
    return status;
  };
  if (driverMode) {
    window.mandateDrive = (line) => Module.ccall('mandate_drive', 'string', ['string'], [String(line)]);
  }
})();
