// What every browser test shares: the page folder under test, a server for it and a browser.
import { existsSync } from 'node:fs';
import { after } from 'node:test';
import path from 'node:path';
import { Browser, SOFTWARE_GL } from './browser.js';
import { serve } from './server.js';

export function pageDir() {
  const dir = process.env.MANDATE_PAGE_DIR;
  if (!dir) throw new Error('MANDATE_PAGE_DIR is not set (web/tests/run.sh PAGE_DIR sets it)');
  if (!existsSync(path.join(dir, 'index.html'))) throw new Error(`${dir} holds no index.html`);
  return path.resolve(dir);
}

// A server and a browser of their own for one test: a fresh profile and a fresh origin (a new
// port), so no stored save, cache or service worker leaks from one test into the next. WebGL comes
// from the software GL unless the test asks for other switches.
export async function withPage(fn, { browserArgs = SOFTWARE_GL } = {}) {
  const server = await serve(pageDir());
  const browser = await Browser.launch({ extraArgs: browserArgs });
  try {
    return await fn({ server, browser });
  } finally {
    await browser.close();
    await server.close();
  }
}

// A page address with query parameters: url('?driver=1&seed=3').
export function pageUrl(server, query = {}) {
  const q = new URLSearchParams(query).toString();
  return server.url + (q ? `?${q}` : '');
}

// Ends the test file's process once its tests are done, even if a browser's leftover handle would
// keep it waiting (seen on two loaded cores); the runner has every result by then.
export function endWhenDone() {
  after(() => {
    setTimeout(() => process.exit(), 3000).unref();
  });
}
