// One tab of the game's page at a phone's size, with what the tests need of it: loading and
// waiting for the first frame, console errors, the driver, touches and screenshots.
import { writeFileSync } from 'node:fs';
import { PHONE } from './browser.js';
import { decodePng } from './png.js';

// Stored before the page's own scripts run: the moment the game's first frame was drawn, taken
// when the page's own mandateReady promise settles.
const FIRST_FRAME_PROBE = `(() => {
  let ready;
  Object.defineProperty(window, 'mandateReady', {
    configurable: true,
    enumerable: true,
    get() { return ready; },
    set(value) {
      ready = value;
      if (value && typeof value.then === 'function') {
        value.then(() => { window.__mandateFirstFrameMs = performance.now(); }, () => {});
      }
    },
  });
})();`;

export class GamePage {
  static async open(browser, url, { viewport = PHONE, touch = true, wait = true, timeoutMs = 30000 } = {}) {
    const session = await browser.newTab();
    const page = new GamePage(browser, session);
    await page.setUp(viewport, touch);
    if (url) await page.goto(url, { wait, timeoutMs });
    return page;
  }

  constructor(browser, session) {
    this.browser = browser;
    this.session = session;
    this.errors = [];    // console errors, uncaught exceptions and failed loads, as text
    this.messages = [];  // every console line, for a failing test's report
    session.on('Runtime.consoleAPICalled', ({ type, args }) => {
      const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.type)).join(' ');
      this.messages.push(`${type}: ${text}`);
      if (type === 'error' || type === 'assert') this.errors.push(`console.${type}: ${text}`);
    });
    session.on('Runtime.exceptionThrown', ({ exceptionDetails }) => {
      const d = exceptionDetails;
      this.errors.push(`uncaught: ${d.exception?.description || d.text} (${d.url || ''}:${d.lineNumber})`);
    });
    session.on('Log.entryAdded', ({ entry }) => {
      this.messages.push(`${entry.level}: ${entry.text} ${entry.url || ''}`);
      // The browser asks for /favicon.ico on its own; a page without one is not at fault.
      if (entry.level === 'error' && !/favicon\.ico/.test(entry.url || '')) {
        this.errors.push(`log ${entry.source}: ${entry.text} ${entry.url || ''}`);
      }
    });
  }

  async setUp(viewport, touch) {
    const s = this.session;
    await Promise.all([s.send('Page.enable'), s.send('Runtime.enable'), s.send('Log.enable'), s.send('Network.enable')]);
    await s.send('Emulation.setDeviceMetricsOverride', {
      width: viewport.width,
      height: viewport.height,
      deviceScaleFactor: viewport.deviceScaleFactor,
      mobile: viewport.mobile,
      screenOrientation: viewport.width < viewport.height
        ? { type: 'portraitPrimary', angle: 0 }
        : { type: 'landscapePrimary', angle: 90 },
    });
    if (touch) await s.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await s.send('Page.addScriptToEvaluateOnNewDocument', { source: FIRST_FRAME_PROBE });
  }

  // Navigates and, unless told not to, waits for the game's first drawn frame.
  async goto(url, { wait = true, timeoutMs = 30000 } = {}) {
    const loaded = this.session.once('Page.loadEventFired', timeoutMs);
    const result = await this.session.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`navigation to ${url} failed: ${result.errorText}`);
    await loaded;
    if (wait) await this.ready(timeoutMs);
  }

  async reload({ wait = true, timeoutMs = 30000 } = {}) {
    const loaded = this.session.once('Page.loadEventFired', timeoutMs);
    await this.session.send('Page.reload', { ignoreCache: false });
    await loaded;
    if (wait) await this.ready(timeoutMs);
  }

  // Resolves when window.mandateReady has resolved, or fails with what the console said.
  async ready(timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const state = await this.evaluate(`(() => {
        const r = window.mandateReady;
        if (!r || typeof r.then !== 'function') return 'none';
        return Promise.race([r.then(() => 'ready', (e) => 'failed: ' + e),
                             new Promise((res) => setTimeout(() => res('waiting'), 250))]);
      })()`);
      if (state === 'ready') return;
      if (state.startsWith('failed')) throw new Error(`mandateReady ${state}\n${this.report()}`);
      await sleep(state === 'none' ? 100 : 0);
    }
    throw new Error(`no first frame within ${timeoutMs} ms\n${this.report()}`);
  }

  report() {
    return `console:\n  ${this.messages.slice(-30).join('\n  ')}`;
  }

  // Runs an expression in the page; promises are awaited, the value comes back as JSON.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.session.send('Runtime.evaluate', {
      expression,
      awaitPromise: true,
      returnByValue: true,
      userGesture: false,
    });
    if (exceptionDetails) {
      throw new Error(`in page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  drive(line) {
    return this.evaluate(`String(window.mandateDrive(${JSON.stringify(line)}))`);
  }

  status() {
    return this.evaluate('window.mandateStatus ? window.mandateStatus() : null');
  }

  // The canvas's box in CSS pixels of the viewport.
  canvasBox() {
    return this.evaluate(`(() => {
      const c = document.querySelector('canvas');
      if (!c) return null;
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, pixelWidth: c.width, pixelHeight: c.height };
    })()`);
  }

  // The canvas part of a screenshot in device pixels, or a rectangle of the 720 x 1280 layout in it.
  async canvasRegion(rect = { x: 0, y: 0, width: 720, height: 1280 }) {
    const box = await this.canvasBox();
    const d = await this.evaluate('devicePixelRatio');
    const k = (box.width * d) / 720;
    return {
      x: Math.round(box.x * d + rect.x * k), y: Math.round(box.y * d + rect.y * k),
      width: Math.floor(rect.width * k), height: Math.floor(rect.height * k),
    };
  }

  // A point of the 720 x 1280 layout (origin top left) in CSS pixels of the viewport.
  async toViewport(sceneX, sceneY) {
    const box = await this.canvasBox();
    return { x: box.x + (sceneX / 720) * box.width, y: box.y + (sceneY / 1280) * box.height };
  }

  // A finger down and up at a viewport point, as a phone's touch screen sends it.
  async touch(x, y, holdMs = 60) {
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(holdMs);
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot(file) {
    const { data } = await this.session.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: false });
    const png = Buffer.from(data, 'base64');
    if (file) writeFileSync(file, png);
    return decodePng(png);
  }

  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.session.targetId }).catch(() => {});
  }
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
