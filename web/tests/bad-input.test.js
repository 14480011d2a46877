// The page when things go wrong around it: storage refused, a damaged stored save, a tab
// that dies, a lost WebGL context. The game must keep playing and keep what was saved before.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Browser, SOFTWARE_GL } from './lib/browser.js';
import { endWhenDone, pageDir, pageUrl, withPage } from './lib/env.js';
import { GamePage, sleep } from './lib/page.js';
import { storeSeenMenu, waitTicks } from './lib/play.js';
import { regionDifference, regionStats } from './lib/png.js';
import { serve } from './lib/server.js';

endWhenDone();
const TIMEOUT = { timeout: 180000 };
// How long the page may take to write a committed tick back to the browser's storage.
const SYNC_MS = 3000;

// Text the page shows over or beside the canvas (a notice), as a player would read it.
function visibleNotice(page) {
  return page.evaluate(`[...document.body.querySelectorAll('*')]
    .filter((e) => !['SCRIPT', 'STYLE', 'CANVAS'].includes(e.tagName) && e.children.length === 0)
    .filter((e) => { const s = getComputedStyle(e); const r = e.getBoundingClientRect();
                     return s.display !== 'none' && s.visibility !== 'hidden' && +s.opacity > 0 && r.width > 0 && r.height > 0; })
    .map((e) => e.innerText.trim()).filter(Boolean).join(' / ')`);
}

// The game goes on: ticks run, a value can be stored and read back in this session.
async function stillPlays(page) {
  assert.equal(await page.drive('step 130'), 'ok');
  assert.notEqual(await page.drive('scene'), '0_startup');
  assert.equal(await page.drive('set-key money_2 int 77'), 'ok');
  assert.equal(await page.drive('key money_2'), '77');
}

// Exceptions that escaped the page's code; console errors are allowed here, the fault is real.
const uncaught = (page) => page.errors.filter((e) => e.startsWith('uncaught'));

test('refused storage: a notice, and the game plays from memory', TIMEOUT, async () => {
  const server = await serve(pageDir());
  // The user's "do not let sites keep data" setting: IndexedDB, caches and service workers refused.
  const browser = await Browser.launch({
    extraArgs: SOFTWARE_GL,
    preferences: { profile: { default_content_setting_values: { cookies: 2 } } },
  });
  try {
    const page = await GamePage.open(browser, pageUrl(server, { driver: 1, lang: 'en' }));
    assert.equal((await page.status()).storage, 'memory');
    await stillPlays(page);
    const notice = await visibleNotice(page);
    assert.ok(notice.length > 0, 'no notice tells the player that progress will not be kept');
    assert.deepEqual(uncaught(page), [], page.report());
  } finally {
    await browser.close();
    await server.close();
  }
});

test('a damaged stored save is moved aside and the game starts fresh', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const url = pageUrl(server, { driver: 1, lang: 'en' });
    const first = await GamePage.open(browser, url);
    assert.equal(await first.drive('step 1'), 'ok');
    assert.equal(await first.drive('set-key money_1 int 555'), 'ok');
    assert.equal(await first.drive('step 1'), 'ok');
    await sleep(SYNC_MS);
    await first.close();
    // Every stored file of the save folder overwritten with noise, in the browser's own database.
    const opened = await GamePage.open(browser, server.url + 'nothing-here.txt', { wait: false });
    const damaged = await opened.evaluate(`(async () => {
      const names = (await indexedDB.databases()).map((d) => d.name);
      let count = 0;
      for (const name of names) {
        const db = await new Promise((res, rej) => { const r = indexedDB.open(name); r.onsuccess = () => res(r.result); r.onerror = () => rej(r.error); });
        for (const store of db.objectStoreNames) {
          const tx = db.transaction(store, 'readwrite');
          const os = tx.objectStore(store);
          const keys = await new Promise((res) => { const r = os.getAllKeys(); r.onsuccess = () => res(r.result); });
          for (const key of keys) {
            const value = await new Promise((res) => { const r = os.get(key); r.onsuccess = () => res(r.result); });
            if (value && value.contents && value.contents.length > 0) {
              const noise = new Uint8Array(value.contents.length);
              for (let i = 0; i < noise.length; i++) noise[i] = (i * 131 + 7) & 255;
              value.contents = noise;
              os.put(value, key);
              count++;
            }
          }
          await new Promise((res) => { tx.oncomplete = res; });
        }
        db.close();
      }
      return count;
    })()`);
    assert.ok(damaged > 0, 'found no stored save file to damage');
    await opened.close();
    const second = await GamePage.open(browser, url);
    assert.equal(await second.drive('step 1'), 'ok');
    assert.equal(await second.drive('key money_1'), 'missing');
    assert.ok((await visibleNotice(second)).length > 0, 'no notice tells the player that the save was damaged');
    await stillPlays(second);
    assert.deepEqual(uncaught(second), [], second.report());
  });
});

test('a tab that dies keeps every tick written back before, and a closed tab keeps its last tick', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const url = pageUrl(server, { driver: 1, lang: 'en' });
    const first = await GamePage.open(browser, url);
    assert.equal(await first.drive('step 1'), 'ok');
    assert.equal(await first.drive('set-key money_3 int 900'), 'ok');
    assert.equal(await first.drive('step 1'), 'ok');
    await sleep(SYNC_MS);
    // The renderer killed as by the system: no pagehide, no last write.
    // (Page.crash never answers: the tab is gone before it could.)
    first.session.send('Page.crash').catch(() => {});
    await sleep(1000);
    await first.close();
    const second = await GamePage.open(browser, url);
    assert.equal(await second.drive('step 1'), 'ok');
    assert.equal(await second.drive('key money_3'), '900');
    // Closed by the player right after a tick: the page writes back as it goes.
    assert.equal(await second.drive('set-key money_3 int 901'), 'ok');
    assert.equal(await second.drive('step 1'), 'ok');
    await second.close();
    await sleep(500);
    const third = await GamePage.open(browser, url);
    assert.equal(await third.drive('step 1'), 'ok');
    assert.equal(await third.drive('key money_3'), '901');
  });
});

test('a lost WebGL context is restored and the game draws and plays on', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    await storeSeenMenu(browser, pageUrl(server, { driver: 1, lang: 'en' }));
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    assert.equal((await page.status()).renderer, 'webgl');
    await waitTicks(page, 180);  // the main menu
    const region = await page.canvasRegion();
    const before = await page.screenshot();
    const lost = await page.evaluate(`(() => {
      const c = document.querySelector('canvas');
      const gl = c.getContext('webgl2') || c.getContext('webgl');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return false;
      window.__mandateLoseContext = ext;
      ext.loseContext();
      return true;
    })()`);
    assert.ok(lost, 'no WEBGL_lose_context on the canvas');
    await sleep(1000);
    await page.evaluate('window.__mandateLoseContext.restoreContext()');
    await sleep(1500);
    const ticks = (await page.status()).ticks;
    await sleep(500);
    assert.ok((await page.status()).ticks > ticks, 'the game stopped ticking after the context came back');
    const after = await page.screenshot();
    const stats = regionStats(after, region);
    assert.ok(stats.colours >= 8 && stats.covered > 0.05, `blank after the context came back: ${JSON.stringify(stats)}`);
    // The same menu again, its pictures remade: only the small animations differ.
    const differing = regionDifference(before, after, region);
    assert.ok(differing < 0.2, `${(differing * 100).toFixed(1)}% of the menu differs after the context came back`);
    assert.deepEqual(uncaught(page), [], page.report());
  });
});
