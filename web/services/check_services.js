// Browser checks of the page's services in headless Chromium (puppeteer-core pointed at Debian's chromium):
// saves across reloads, leaving and full or refused storage, a damaged stored save, the name entry with
// Korean composition and a touch before Start, sound resumed by a touch, WebGL context loss, offline.
// Run against a served page: node web/services/check_services.js http://127.0.0.1:8000/ [saves|entry|...]
// (NODE_PATH must reach puppeteer-core; web/tests holds the project's own browser test suite.)
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const base = process.argv[2] || 'http://127.0.0.1:8123/';
const only = process.argv[3] || '';
const results = [];
function ok(name, cond, detail) {
  results.push(`${cond ? 'PASS' : 'FAIL'} ${name}${detail !== undefined ? ' :: ' + detail : ''}`);
  console.log(results[results.length - 1]);
}

async function launch(userDir) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
    userDataDir: userDir,
  });
}

async function open(browser, query, opts = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const logs = [];
  page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
  if (opts.before) await opts.before(page);
  await page.goto(base + query, { waitUntil: 'load' });
  await page.waitForFunction('window.mandateReady !== undefined', { timeout: 20000 });
  await page.evaluate('window.mandateReady');
  page.logs = logs;
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const drive = (page, line) => page.evaluate((l) => window.mandateDrive(l), line);

async function main() {
  const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ws-chrome-'));
  let browser = await launch(userDir);

  if (!only || only === 'saves') {
    // A stored value survives a reload.
    let page = await open(browser, '?driver=1&seed=1&lang=en');
    let st = await page.evaluate('mandateStatus()');
    ok('storage persistent', st.storage === 'persistent', JSON.stringify(st));
    ok('set-key', (await drive(page, 'set-key ws_probe int 42')) === 'ok');
    await drive(page, 'step 2');
    await sleep(1200);
    const files = await page.evaluate("FS.readdir('/save')");
    ok('save folder holds db and wal only', !files.includes('save.db-shm') && files.includes('save.db'), files.join(','));
    await page.reload({ waitUntil: 'load' });
    await page.evaluate('window.mandateReady');
    ok('value survives reload', (await drive(page, 'key ws_probe')) === '42');
    // A write made just before the page goes away (no time for the delay): pagehide writes at once.
    await drive(page, 'set-key ws_late int 7');
    await drive(page, 'step 1');
    await page.goto('about:blank');
    await sleep(500);
    page = await open(browser, '?driver=1&seed=1&lang=en');
    ok('value written just before leaving survives', (await drive(page, 'key ws_late')) === '7');
    const errs = page.logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
    ok('no console error (saves)', errs.length === 0, errs.join(' | '));
    await page.close();
  }

  if (!only || only === 'entry') {
    const page = await open(browser, '?driver=1&seed=1&lang=ko');
    const client = await page.createCDPSession();
    // Get to the naming field.
    await drive(page, 'set-key president_lock_2 int 1');
    await drive(page, 'load 2_select');
    await drive(page, 'step 2');
    ok('tap card', (await drive(page, 'tap 2_Cindral')) === 'ok');
    await drive(page, 'step 1');
    ok('tap naming', (await drive(page, 'tap 2_naming')) === 'ok');
    await drive(page, 'step 1');
    await sleep(100);  // an animation frame opens the input
    const shown = await page.evaluate(() => {
      const el = document.getElementById('mandate-entry');
      return el && el.style.display !== 'none' && document.activeElement === el ? el.getBoundingClientRect().toJSON() : null;
    });
    ok('input open and focused over the entry', !!shown, JSON.stringify(shown));
    await page.keyboard.type('Lee');
    await drive(page, 'step 1');
    ok('typed text reaches the entry', (await drive(page, 'text 2_naming')) === 'Lee', await drive(page, 'text 2_naming'));
    await page.evaluate(() => { document.getElementById('mandate-entry').value = ''; });
    await client.send('Input.insertText', { text: '가나다라마바사아자차' });
    await drive(page, 'step 1');
    const cut = await drive(page, 'text 2_naming');
    const inputCut = await page.evaluate(() => document.getElementById('mandate-entry').value);
    ok('ten syllables typed, nine kept in the entry and the input', cut === '가나다라마바사아자' && inputCut === cut, `field=${cut} input=${inputCut}`);
    await page.screenshot({ path: '/tmp/ws-pt/entry.png' });
    // Enter ends the entry, as on the desktop (a phone's "done" submits the input's form).
    await page.evaluate(() => { document.getElementById('mandate-entry').value = ''; });
    await page.keyboard.type('Kim');
    await page.keyboard.press('Enter');
    await drive(page, 'step 1');
    await sleep(100);
    const closed = await page.evaluate(() => document.getElementById('mandate-entry').style.display === 'none');
    ok('Enter ends the entry with its text', closed && (await drive(page, 'text 2_naming')) === 'Kim', await drive(page, 'text 2_naming'));
    ok('tap naming again', (await drive(page, 'tap 2_naming')) === 'ok');
    await drive(page, 'step 1');
    await sleep(100);
    await page.evaluate(() => { document.getElementById('mandate-entry').value = ''; });
    // Korean with composition: "김정" committed, "은" being composed.
    await client.send('Input.insertText', { text: '김정' });
    await client.send('Input.imeSetComposition', { text: '으', selectionStart: 1, selectionEnd: 1 });
    await client.send('Input.imeSetComposition', { text: '은', selectionStart: 1, selectionEnd: 1 });
    await drive(page, 'step 1');
    const state = await page.evaluate(() => document.getElementById('mandate-entry').value);
    ok('composition shown with the text', (await drive(page, 'text 2_naming')) === '김정', `field=${await drive(page, 'text 2_naming')} input=${state}`);
    // A real touch elsewhere hands over the composed syllable before the game sees any touch.
    await page.touchscreen.tap(200, 700);
    ok('tap start', (await drive(page, 'tap 2_explain/4_start')) === 'ok');
    await drive(page, 'step 2');
    const saved = await drive(page, 'key president_name_2');
    ok('name saved with the composed syllable', saved === '김정은', saved);
    await sleep(100);
    ok('input closed', await page.evaluate(() => document.getElementById('mandate-entry').style.display === 'none'));
    await page.screenshot({ path: '/tmp/ws-pt/entry.png' });
    const errs = page.logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
    ok('no console error (entry)', errs.length === 0, errs.join(' | '));
    await page.close();
  }

  if (!only || only === 'audio') {
    // Headless Chromium lets any page start sound, so the test suspends the game's contexts itself (as a
    // phone's browser holds them before a gesture) and checks that a touch resumes them.
    const page = await open(browser, '?seed=1&lang=en', {
      before: (p) => p.evaluateOnNewDocument(() => {
        const Original = window.AudioContext;
        window.testContexts = [];
        window.AudioContext = function (o) { const c = o === undefined ? new Original() : new Original(o); window.testContexts.push(c); return c; };
        window.AudioContext.prototype = Original.prototype;
      }),
    });
    await sleep(500);
    await page.evaluate(() => Promise.all(window.testContexts.map((c) => c.suspend())));
    let st = await page.evaluate('mandateStatus()');
    ok('audio suspended before a gesture', st.audio === 'suspended' || st.audio === 'off', JSON.stringify(st));
    await page.touchscreen.tap(206, 400);
    await sleep(500);
    st = await page.evaluate('mandateStatus()');
    ok('audio running after a touch', st.audio === 'running', JSON.stringify(st));
    // WebGL context lost and restored: notice, then drawing again.
    const lost = await page.evaluate(async () => {
      const c = document.getElementById('canvas');
      const gl = c.getContext('webgl2') || c.getContext('webgl');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return 'no extension';
      ext.loseContext();
      await new Promise((r) => setTimeout(r, 300));
      const shown = !!document.getElementById('mandate-notice-context_lost');
      ext.restoreContext();
      await new Promise((r) => setTimeout(r, 1500));
      return { shown, gone: !document.getElementById('mandate-notice-context_lost') };
    });
    ok('context lost notice and restore', lost.shown && lost.gone, JSON.stringify(lost));
    const ticks1 = (await page.evaluate('mandateStatus()')).ticks;
    await sleep(500);
    const ticks2 = (await page.evaluate('mandateStatus()')).ticks;
    ok('game goes on after restore', ticks2 > ticks1, `${ticks1} -> ${ticks2}`);
    await page.screenshot({ path: '/tmp/ws-pt/restored.png' });
    const errs = page.logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
    ok('no console error (audio/context)', errs.length === 0, errs.join(' | '));
    await page.close();
  }

  if (!only || only === 'nostorage') {
    const page = await open(browser, '?seed=1&lang=ko', {
      before: (p) => p.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
      }),
    });
    await sleep(300);
    const st = await page.evaluate('mandateStatus()');
    const notice = await page.evaluate(() => { const n = document.getElementById('mandate-notice-storage'); return n && n.textContent; });
    ok('refused storage: memory and a Korean notice', st.storage === 'memory' && /저장/.test(notice || ''), `${JSON.stringify(st)} ${notice}`);
    ok('refused storage: game plays', st.ticks > 0);
    await page.screenshot({ path: '/tmp/ws-pt/nostorage.png' });
    await page.close();
  }

  if (!only || only === 'nostorage') {
    // A private window of some browsers: IndexedDB is there but refuses to open, answering later.
    const page = await open(browser, '?seed=1&lang=en', {
      before: (p) => p.evaluateOnNewDocument(() => {
        indexedDB.open = function () {
          const req = { error: new DOMException('refused', 'InvalidStateError') };
          setTimeout(() => req.onerror && req.onerror({ preventDefault() {} }), 20);
          return req;
        };
      }),
    });
    await sleep(300);
    const st = await page.evaluate('mandateStatus()');
    const notice = await page.evaluate(() => { const n = document.getElementById('mandate-notice-storage'); return n && n.textContent; });
    ok('IndexedDB refusing later: memory and an English notice', st.storage === 'memory' && /cannot keep/.test(notice || ''), `${JSON.stringify(st)} ${notice}`);
    const errs = page.logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
    ok('IndexedDB refusing later: no page error, game plays', errs.length === 0 && st.ticks > 0, errs.join(' | '));
    await page.close();
  }

  if (!only || only === 'full') {
    let page = await open(browser, '?driver=1&seed=1&lang=en');
    await drive(page, 'set-key ws_before_full int 5');
    await drive(page, 'step 1');
    await sleep(1200);
    await page.close();
    // Chromium applies a quota override only to writes before the page's storage has had room granted
    // in this browser run: the second visit, in a new run, is full from its start.
    await browser.close();
    browser = await launch(userDir);
    page = await open(browser, '?driver=1&seed=1&lang=en');
    const client = await page.createCDPSession();
    const origin = new URL(base).origin;
    await client.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await page.evaluate(() => navigator.storage.estimate());
    await drive(page, 'set-key ws_big string ' + 'x'.repeat(50000));
    await drive(page, 'step 1');
    await sleep(1500);
    const notice = await page.evaluate(() => { const n = document.getElementById('mandate-notice-storage'); return n && n.textContent; });
    ok('storage full notice', /full/.test(notice || ''), notice);
    ok('game still answers', (await drive(page, 'key ws_before_full')) === '5');
    await page.screenshot({ path: '/tmp/ws-pt/full.png' });
    await client.send('Storage.overrideQuotaForOrigin', { origin });
    await page.close();
    page = await open(browser, '?driver=1&seed=1&lang=en');
    ok('what was saved before the full storage is kept', (await drive(page, 'key ws_before_full')) === '5');
    await page.close();
  }

  if (!only || only === 'damaged') {
    let page = await open(browser, '?driver=1&seed=1&lang=en');
    await drive(page, 'set-key ws_probe int 42');
    await drive(page, 'step 1');
    // Damage the stored save in IndexedDB itself, as a broken write would.
    await page.evaluate(async () => {
      const bytes = new Uint8Array(8192).fill(0x5a);
      FS.writeFile('/save/save.db', bytes);
      try { FS.unlink('/save/save.db-wal'); } catch (e) {}
      await new Promise((r) => FS.syncfs(false, r));
    });
    await page.close();
    page = await open(browser, '?driver=1&seed=1&lang=en');
    await sleep(300);
    const notice = await page.evaluate(() => { const n = document.getElementById('mandate-notice-damaged'); return n && n.textContent; });
    const files = await page.evaluate("FS.readdir('/save')");
    ok('damaged save: notice, moved aside, fresh start', /could not be read/.test(notice || '') && files.some((f) => f.includes('.damaged-')) && (await drive(page, 'key ws_probe')) === 'missing', `${notice} ${files}`);
    await page.close();
  }

  if (!only || only === 'offline') {
    let page = await open(browser, '?seed=1&lang=en');
    const ready = await page.evaluate('window.mandateOfflineReady');
    ok('service worker controls the page', ready === true, String(ready));
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.evaluate('window.mandateReady');
    const st = await page.evaluate('mandateStatus()');
    ok('page starts offline', st.ticks >= 0, JSON.stringify(st));
    await page.close();
  }

  if (!only || only === 'realtime') {
    // Real-time play with real touches: the entry, Korean typed with a syllable still composing, Start.
    let page = await open(browser, '?driver=1&seed=1&lang=ko');
    for (const k of ['set-key prologue int 1', 'set-key patch int 25', 'set-key president_lock_2 int 1']) await drive(page, k);
    await drive(page, 'del-key president_name_2');
    await drive(page, 'load 2_select');
    await drive(page, 'step 40');
    const pos = async (n) => (await drive(page, 'pos ' + n)).split(' ').map(Number);
    const card = await pos('2_Cindral');
    await drive(page, 'tap 2_Cindral');
    await drive(page, 'step 60');
    const naming = await pos('2_naming');
    const start = await pos('2_explain/4_start');
    await drive(page, 'load 1_main');
    await drive(page, 'step 30');
    const newGame = await pos('new_game');
    await drive(page, 'step 1');
    await sleep(800);
    await page.close();
    page = await open(browser, '?seed=1&lang=ko');
    const tap = async (p) => {
      const [x, y] = await page.evaluate((sx, sy) => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left + ((sx + 3.6) / 7.2) * r.width, r.top + ((6.4 - sy) / 12.8) * r.height];
      }, p[0], p[1]);
      await page.touchscreen.tap(x, y);
      await sleep(150);
    };
    await sleep(3500);  // the logo
    await tap(newGame);
    await sleep(2500);
    await tap(card);
    await sleep(1500);
    await tap(naming);
    await sleep(400);
    const client = await page.createCDPSession();
    await client.send('Input.insertText', { text: '김정' });
    await client.send('Input.imeSetComposition', { text: '은', selectionStart: 1, selectionEnd: 1 });
    await sleep(300);
    await tap(start);
    await sleep(1500);
    const errs = page.logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
    await page.close();
    page = await open(browser, '?driver=1&seed=1&lang=ko');
    const saved = await drive(page, 'key president_name_2');
    ok('real touches: Start keeps the syllable being composed', saved === '김정은', saved);
    ok('no console error (real-time entry)', errs.length === 0, errs.join(' | '));
    await page.close();
  }

  await browser.close();
  fs.rmSync(userDir, { recursive: true, force: true });
  console.log(results.filter((r) => r.startsWith('FAIL')).length + ' failed of ' + results.length);
}

main().catch((e) => { console.error(e); process.exit(1); });
