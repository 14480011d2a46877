// Headless Chromium driven over its DevTools protocol through a pipe: no WebSocket, no library.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const CHROMIUM = process.env.MANDATE_CHROMIUM || '/usr/bin/chromium';

// A phone in portrait: the size, density and touch screen of a common Android phone.
// Chromium's software GL (SwiftShader): WebGL on a machine without a GPU, as the tests and the
// benchmark need it; without these switches headless Chromium may refuse WebGL altogether.
export const SOFTWARE_GL = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

const COMMAND_TIMEOUT_MS = 90000;

export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };

// One DevTools session (a page or the browser itself); commands answer with promises.
class Session {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.listeners = new Map();
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  on(method, fn) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(fn);
    return () => {
      const list = this.listeners.get(method);
      list.splice(list.indexOf(fn), 1);
    };
  }

  // The next event of that name (that passes the filter), or a rejection after the timeout.
  once(method, timeoutMs = 15000, filter = () => true) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        off();
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const off = this.on(method, (params) => {
        if (!filter(params)) return;
        clearTimeout(timer);
        off();
        resolve(params);
      });
    });
  }

  emit(method, params) {
    for (const fn of [...(this.listeners.get(method) || [])]) fn(params);
  }
}

export class Browser {
  // extraArgs: more Chromium switches (software GL for the benchmark); wrap: a command put in
  // front, such as ['taskset', '-c', '0,1'] to pin the browser to two cores.
  // preferences: settings written into the new profile before start, as a user would have set
  // them ({ profile: { default_content_setting_values: { cookies: 2 } } } refuses site storage).
  static async launch({ extraArgs = [], wrap = [], preferences = null } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), 'mandate-chromium-'));
    if (preferences) {
      mkdirSync(path.join(profile, 'Default'));
      writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
    }
    const args = [
      '--headless=new',
      '--no-sandbox',
      '--remote-debugging-pipe',
      `--user-data-dir=${profile}`,
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-extensions',
      '--disable-features=Translate,MediaRouter,OptimizationHints',
      '--mute-audio',
      '--password-store=basic',
      ...extraArgs,
      'about:blank',
    ];
    const command = [...wrap, CHROMIUM, ...args];
    const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.sessions = new Map();
    this.root = new Session(this, undefined);
    this.stderr = '';
    this.closed = false;
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const text = buffer.subarray(0, end).toString('utf8');
        buffer = buffer.subarray(end + 1);
        this.dispatch(JSON.parse(text));
      }
    });
    child.stderr.on('data', (chunk) => {
      if (this.stderr.length < 100000) this.stderr += chunk.toString('utf8');
    });
    child.on('exit', () => {
      this.closed = true;
      // Chromium's helper processes (crash handler) may keep the pipe's other ends open; without
      // letting go of ours the test process would never end.
      for (const stream of [child.stdio[3], child.stdio[4], child.stderr]) stream.destroy();
      for (const { reject, method } of this.pending.values()) {
        reject(new Error(`chromium exited during ${method}\n${this.stderr.slice(-2000)}`));
      }
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    const session = message.sessionId ? this.sessions.get(message.sessionId) : this.root;
    if (session) session.emit(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error(`chromium is closed (${method})`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      // A page that hangs (a crashed tab, a stuck call) fails the test instead of holding it for good.
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer within ${COMMAND_TIMEOUT_MS} ms`));
      }, COMMAND_TIMEOUT_MS);
      const done = (fn) => (value) => {
        clearTimeout(timer);
        fn(value);
      };
      this.pending.set(id, { resolve: done(resolve), reject: done(reject), method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A fresh tab with its own session.
  async newTab() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const session = new Session(this, sessionId);
    session.targetId = targetId;
    this.sessions.set(sessionId, session);
    return session;
  }

  async close() {
    if (!this.closed) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}
