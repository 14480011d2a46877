// The page at a phone's size in headless Chromium: it loads cleanly, draws, takes a real touch,
// shows Korean text and starts its sound with the first touch.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PHONE } from './lib/browser.js';
import { endWhenDone, withPage, pageUrl } from './lib/env.js';
import { GamePage, sleep } from './lib/page.js';
import { NEW_TERM, SPOT, storeSeenMenu, touchSpot, waitTicks } from './lib/play.js';
import { regionDifference, regionStats } from './lib/png.js';

endWhenDone();
const TIMEOUT = { timeout: 180000 };

test('the page loads without a console error and draws a first frame that is not blank', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    await sleep(500);
    const shot = await page.screenshot();
    assert.equal(shot.width, Math.round(PHONE.width * PHONE.deviceScaleFactor));
    // The drawn frame: the canvas area of the screenshot has the logo screen, not one flat colour.
    assert.ok(await page.canvasBox(), 'the page has a canvas');
    const stats = regionStats(shot, await page.canvasRegion());
    assert.ok(stats.colours >= 8 && stats.covered > 0.02, `the first frame looks blank: ${JSON.stringify(stats)}`);
    const status = await page.status();
    assert.ok(status && status.ticks > 0, `mandateStatus() = ${JSON.stringify(status)}`);
    assert.deepEqual(page.errors, [], page.report());
  });
});

test('the canvas fills the phone in portrait at 9:16, one canvas pixel per device pixel', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    await waitTicks(page, 30);
    const box = await page.canvasBox();
    assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, `canvas box ${box.width} x ${box.height} is not 9:16`);
    assert.ok(Math.abs(box.width - PHONE.width) < 1, `canvas ${box.width} CSS px wide in a ${PHONE.width} px viewport`);
    assert.ok(Math.abs(box.pixelWidth - box.width * PHONE.deviceScaleFactor) <= 1,
      `canvas has ${box.pixelWidth} pixels across ${box.width} CSS px at ratio ${PHONE.deviceScaleFactor}`);
    // Turned to landscape: the box follows, still 9:16, now as high as the screen.
    await page.session.send('Emulation.setDeviceMetricsOverride', {
      width: PHONE.height, height: PHONE.width, deviceScaleFactor: PHONE.deviceScaleFactor, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
    await waitTicks(page, 30);
    const turned = await page.canvasBox();
    assert.ok(Math.abs(turned.height - PHONE.width) < 1, `canvas ${turned.height} CSS px high in a ${PHONE.width} px high viewport`);
    assert.ok(Math.abs(turned.pixelHeight - turned.height * PHONE.deviceScaleFactor) <= 1,
      `turned canvas has ${turned.pixelHeight} pixels across ${turned.height} CSS px`);
  });
});

test('a real touch on the start button reaches the game', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    await storeSeenMenu(browser, pageUrl(server, { driver: 1, lang: 'en' }));
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    await waitTicks(page, 150);  // past the 2 s logo: the main menu
    const whole = await page.canvasRegion();
    // The menu settles (on a slow machine its first frames may still be coming in); from then on it
    // barely moves by itself, so a large change after the touch is the touch's doing.
    let menu = await page.screenshot();
    let settled = false;
    for (let i = 0; i < 20 && !settled; i++) {
      await waitTicks(page, 30);
      const again = await page.screenshot();
      settled = regionDifference(menu, again, whole) < 0.1;
      menu = again;
    }
    assert.ok(settled, 'the main menu never settles by itself');
    const status = await page.status();
    await touchSpot(page, SPOT.startButton);
    await waitTicks(page, 30);
    const after = await page.screenshot();
    const changed = regionDifference(menu, after, whole);
    assert.ok(changed > 0.3, `only ${(changed * 100).toFixed(1)}% of the canvas changed after the touch`);
    if (status.scene !== undefined) assert.equal((await page.status()).scene, '2_select');
    assert.deepEqual(page.errors, [], page.report());
  });
});

test('Korean text renders as Korean glyphs', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { driver: 1, seed: 2, lang: 'ko' }));
    const toPanel = NEW_TERM.slice(0, NEW_TERM.indexOf('type Alex'));
    for (const line of toPanel) await page.drive(line);
    assert.equal(await page.drive('active 2_naming'), 'true');
    // The name field, where any Hangul syllable can appear: two different names must draw two
    // different pictures with ink in them (a font without Hangul draws nothing or the same boxes).
    const field = await page.canvasRegion({ x: 160, y: 610, width: 400, height: 75 });
    const shots = [];
    for (const name of ['가나다라마', '밝힘읊쫓휘']) {
      assert.equal(await page.drive(`type ${name}`), 'ok');
      assert.equal(await page.drive('step 2'), 'ok');
      await sleep(200);
      assert.equal(await page.drive('text 2_naming'), name);
      shots.push(await page.screenshot());
    }
    for (const shot of shots) {
      const ink = regionStats(shot, field);
      assert.ok(ink.covered > 0.04, `the name field shows no text: ${JSON.stringify(ink)}`);
    }
    const differing = regionDifference(shots[0], shots[1], field);
    assert.ok(differing > 0.03, `two Korean names draw alike (${(differing * 100).toFixed(1)}% differs)`);
    assert.deepEqual(page.errors, [], page.report());
  });
});

test('sound is running after the first touch', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    const before = (await page.status()).audio;
    const box = await page.canvasBox();
    await page.touch(box.x + box.width / 2, box.y + box.height / 2);
    let audio = before;
    for (let i = 0; i < 40 && audio !== 'running'; i++) {
      await sleep(100);
      audio = (await page.status()).audio;
    }
    assert.equal(audio, 'running', `audio ${before} before the touch, ${audio} after`);
    assert.deepEqual(page.errors, [], page.report());
  });
});

test('the page starts offline after the first visit', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    // The service worker has cached the files once it is active and controls the page.
    const controlled = await page.evaluate(`(async () => {
      if (!('serviceWorker' in navigator)) return 'no service worker support';
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
      return navigator.serviceWorker.controller ? 'controlled' : 'not controlled';
    })()`);
    assert.equal(controlled, 'controlled');
    // Off the network for real: the browser is told so and the server is gone.
    await page.session.send('Network.emulateNetworkConditions', {
      offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    await server.close();
    await page.reload({ timeoutMs: 60000 });
    const shot = await page.screenshot();
    assert.ok(await page.canvasBox(), 'the page has a canvas');
    const stats = regionStats(shot, await page.canvasRegion());
    assert.ok(stats.colours >= 8 && stats.covered > 0.02, `offline first frame looks blank: ${JSON.stringify(stats)}`);
    assert.ok((await page.status()).ticks > 0);
    assert.deepEqual(page.errors, [], page.report());
  });
});

test('without WebGL the page draws with the software renderer', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    assert.equal((await page.status()).renderer, 'software');
    await sleep(300);
    const stats = regionStats(await page.screenshot(), await page.canvasRegion());
    assert.ok(stats.colours >= 8 && stats.covered > 0.02, `the first frame looks blank: ${JSON.stringify(stats)}`);
    assert.deepEqual(page.errors, [], page.report());
  }, { browserArgs: ['--disable-webgl', '--disable-3d-apis'] });
});
