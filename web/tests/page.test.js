// The page at a phone's size in headless Chromium: it loads cleanly, draws, takes a real touch,
// shows Korean text and starts its sound with the first touch.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PHONE } from './lib/browser.js';
import { withPage, pageUrl } from './lib/env.js';
import { GamePage, sleep } from './lib/page.js';
import { regionDifference, regionStats } from './lib/png.js';

const TIMEOUT = { timeout: 180000 };

// Where the main menu's start button sits in the 720 x 1280 layout.
const START_BUTTON = { x: 360, y: 975 };

// Waits (in real time) until the page's driver-free game reports the scene; the query goes through
// mandateStatus when the page gives the scene there, else the test cannot see the scene.
async function waitFor(predicate, timeoutMs, stepMs = 100) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > deadline) return value;
    await sleep(stepMs);
  }
}

test('the page loads without a console error and draws a first frame that is not blank', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { lang: 'en' }));
    await sleep(500);
    const shot = await page.screenshot();
    assert.equal(shot.width, Math.round(PHONE.width * PHONE.deviceScaleFactor));
    const box = await page.canvasBox();
    assert.ok(box, 'the page has a canvas');
    // Portrait, letterboxed to 9:16, as wide as the phone, sharp: one canvas pixel per device pixel.
    assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, `canvas box ${box.width} x ${box.height} is not 9:16`);
    assert.ok(Math.abs(box.width - PHONE.width) < 1, `canvas ${box.width} CSS px wide in a ${PHONE.width} px viewport`);
    assert.ok(box.pixelWidth >= Math.floor(box.width * PHONE.deviceScaleFactor) - 1,
      `canvas has ${box.pixelWidth} pixels across ${box.width} CSS px at ratio ${PHONE.deviceScaleFactor}`);
    // The drawn frame: the canvas area of the screenshot has the logo screen, not one flat colour.
    const d = PHONE.deviceScaleFactor;
    const stats = regionStats(shot, {
      x: Math.round(box.x * d), y: Math.round(box.y * d),
      width: Math.floor(box.width * d), height: Math.floor(box.height * d),
    });
    assert.ok(stats.colours >= 8 && stats.covered > 0.02, `the first frame looks blank: ${JSON.stringify(stats)}`);
    const status = await page.status();
    assert.ok(status && status.ticks > 0, `mandateStatus() = ${JSON.stringify(status)}`);
    assert.deepEqual(page.errors, [], page.report());
  });
});
