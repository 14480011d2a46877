// The page's figures: download size, first drawn frame, ticks per second and a frame's work in the
// busiest scenes with Chromium's software GL, and memory. Run pinned to two cores:
//   taskset -c 0,1 node web/tests/bench.js PAGE_DIR [--runs N] [--seconds S] [--scenes office,news,tv]
//     [--renderers webgl,software] [--shots DIR] [--json FILE] [--no-profile]
// It prints a table and, as its last line, the figures as JSON.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import path from 'node:path';
import { Browser, SOFTWARE_GL } from './lib/browser.js';
import { GamePage, sleep } from './lib/page.js';
import { NEW_TERM, SPOT, logoToOffice, touchSpot, waitTicks } from './lib/play.js';
import { encodeFor, serve } from './lib/server.js';

// Times every animation-frame callback of the page (the browser's frame that runs the game's tick
// and draw) without changing what it does.
const FRAME_PROBE = `(() => {
  const original = window.requestAnimationFrame.bind(window);
  const work = [];
  window.__mandateFrameWork = work;
  window.requestAnimationFrame = (callback) => original((time) => {
    const start = performance.now();
    try { callback(time); } finally { if (work.length < 100000) work.push(performance.now() - start); }
  });
})();`;

function parseArgs(argv) {
  const args = { dir: null, runs: 5, seconds: 10, scenes: ['office', 'news', 'tv'], renderers: ['webgl', 'software'], profile: true, shots: null };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--runs') args.runs = Number(argv[++i]);
    else if (a === '--seconds') args.seconds = Number(argv[++i]);
    else if (a === '--scenes') args.scenes = argv[++i].split(',').filter(Boolean);
    else if (a === '--no-profile') args.profile = false;
    else if (a === '--renderers') args.renderers = argv[++i].split(',').filter(Boolean);
    else if (a === '--shots') args.shots = argv[++i];
    else if (a === '--json') args.json = argv[++i];
    else if (!args.dir) args.dir = a;
    else throw new Error(`unknown argument ${a}`);
  }
  if (!args.dir) throw new Error('usage: node bench.js PAGE_DIR [--runs N] [--seconds S] [--scenes office,news,tv]');
  return args;
}

function filesOf(dir, base = dir) {
  const out = [];
  for (const name of readdirSync(dir)) {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) out.push(...filesOf(full, base));
    else out.push(path.relative(base, full));
  }
  return out.sort();
}

// Every file of the page as the server sends it to a browser that takes brotli.
function sizes(dir) {
  const rows = filesOf(dir).map((rel) => {
    const body = readFileSync(path.join(dir, rel));
    const sent = encodeFor('gzip, deflate, br', path.extname(rel).toLowerCase(), body);
    return { file: rel, bytes: body.length, sent: sent.body.length, encoding: sent.encoding || 'none' };
  });
  return { rows, bytes: rows.reduce((s, r) => s + r.bytes, 0), sent: rows.reduce((s, r) => s + r.sent, 0) };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const mb = (bytes) => (bytes / 1048576).toFixed(2);

// A cold first visit: a new profile, nothing cached. Returns the first frame's time after the
// navigation started and the bytes the network carried.
async function firstVisit(server, extraArgs) {
  const browser = await Browser.launch({ extraArgs });
  try {
    const page = await GamePage.open(browser, null);
    let transferred = 0;
    page.session.on('Network.loadingFinished', ({ encodedDataLength }) => { transferred += encodedDataLength; });
    await page.goto(server.url + '?lang=en', { timeoutMs: 60000 });
    const ms = await page.evaluate('window.__mandateFirstFrameMs');
    const status = await page.status();
    await sleep(300);
    return { firstFrameMs: ms, transferred, renderer: status?.renderer, errors: page.errors };
  } finally {
    await browser.close();
  }
}

// The renderer and GPU processes' resident memory, read from /proc (Linux).
async function processMemory(browser) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  const out = {};
  for (const p of processInfo) {
    try {
      const status = readFileSync(`/proc/${p.id}/status`, 'utf8');
      const rss = Number(/VmRSS:\s+(\d+)/.exec(status)[1]) * 1024;
      out[p.type] = (out[p.type] || 0) + rss;
    } catch {
      // the process has gone
    }
  }
  return out;
}

// CPU seconds used so far by each kind of browser process (renderer, GPU, browser, ...).
async function processCpu(browser) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map((p) => [p.id, { type: p.type, cpu: p.cpuTime }]));
}

// Where the CPU went while the scene ran: self time by function over a short CPU profile.
async function profile(page, seconds) {
  await page.session.send('Profiler.enable');
  await page.session.send('Profiler.setSamplingInterval', { interval: 200 });
  await page.session.send('Profiler.start');
  await sleep(seconds * 1000);
  const { profile: p } = await page.session.send('Profiler.stop');
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const dt = p.timeDeltas;
  for (let i = 0; i < p.samples.length; i++) {
    const n = byId.get(p.samples[i]);
    const f = n.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) : ''}`.trim();
    self.set(name, (self.get(name) || 0) + (dt[i] || 0));
  }
  const total = [...self.values()].reduce((s, v) => s + v, 0);
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 12)
    .map(([name, us]) => ({ name, share: +(us / total).toFixed(3) }));
}

async function measureScene(server, which, renderer, args) {
  const browser = await Browser.launch({ extraArgs: SOFTWARE_GL });
  try {
    // A running term in the store, set up through the driver.
    const setup = await GamePage.open(browser, server.url + '?driver=1&seed=3&lang=en');
    // The month's drift marked as applied: the office then raises no random event over the menu.
    for (const line of [...NEW_TERM, 'set-key trans_0 int 1', 'step 1']) await setup.drive(line);
    await sleep(1500);
    await setup.close();

    const page = await GamePage.open(browser, null);
    await page.session.send('Page.addScriptToEvaluateOnNewDocument', { source: FRAME_PROBE });
    await page.goto(server.url + `?seed=3&lang=en${renderer === 'software' ? '&renderer=software' : ''}`, { timeoutMs: 60000 });
    await logoToOffice(page);
    if (which === 'office') {
      await waitTicks(page, 11 * 60);  // the monthly menu is covered for 10 s
    } else {
      await waitTicks(page, 11 * 60);
      await touchSpot(page, SPOT.manageCategory);
      await waitTicks(page, 30);
      await touchSpot(page, which === 'news' ? SPOT.interviewAction : SPOT.tvAction);
      await waitTicks(page, 7 * 60);  // loading screen and the minigame's intro
    }
    if (args.shots) await page.screenshot(path.join(args.shots, `bench_${which}_${renderer}.png`));
    await page.session.send('Performance.enable');
    const cpu0 = await processCpu(browser);
    const status0 = await page.status();
    await page.evaluate('window.__mandateFrameWork.length = 0');
    const t0 = await page.evaluate('performance.now()');
    await sleep(args.seconds * 1000);
    const t1 = await page.evaluate('performance.now()');
    const status1 = await page.status();
    const work = await page.evaluate('window.__mandateFrameWork.slice()');
    const cpu1 = await processCpu(browser);
    const metrics = Object.fromEntries((await page.session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const wasmBytes = await page.evaluate(`(() => {
      const m = window.Module;
      if (m && m.HEAP8) return m.HEAP8.buffer.byteLength;
      if (window.wasmMemory) return window.wasmMemory.buffer.byteLength;
      return null;
    })()`);
    const rss = await processMemory(browser);
    const top = args.profile ? await profile(page, 3) : [];
    const seconds = (t1 - t0) / 1000;
    const cpuShare = {};
    // Processes alive at both readings only (a renderer may be replaced in between).
    for (const [id, { type, cpu }] of cpu1) {
      if (!cpu0.has(id)) continue;
      cpuShare[type] = +((cpuShare[type] || 0) + (cpu - cpu0.get(id).cpu) / ((t1 - t0) / 1000)).toFixed(2);
    }
    return {
      scene: which,
      asked: renderer,
      cpuShare,
      renderer: status1.renderer,
      ticksPerSecond: (status1.ticks - status0.ticks) / seconds,
      framesPerSecond: work.length / seconds,
      frameWorkMs: { median: median(work), p95: quantile(work, 0.95), p99: quantile(work, 0.99), max: Math.max(...work) },
      jsHeapBytes: metrics.JSHeapTotalSize,
      jsHeapUsedBytes: metrics.JSHeapUsedSize,
      wasmBytes,
      pageBytes: (metrics.JSHeapTotalSize || 0) + (wasmBytes || 0),
      rss,
      profile: top,
      errors: page.errors,
    };
  } finally {
    await browser.close();
  }
}

// The yardstick: frames a second of a page that only clears a phone-size WebGL canvas and blends
// N full-canvas quads over it, in the same browser with the same switches.
async function reference(quads) {
  const server = await serve(path.join(path.dirname(new URL(import.meta.url).pathname), 'bench-reference'));
  const browser = await Browser.launch({ extraArgs: SOFTWARE_GL });
  try {
    const page = await GamePage.open(browser, `${server.url}?quads=${quads}`);
    await sleep(1000);
    const a = (await page.status()).ticks;
    await sleep(4000);
    return ((await page.status()).ticks - a) / 4;
  } finally {
    await browser.close();
    await server.close();
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const dir = path.resolve(args.dir);
  const server = await serve(dir);
  const result = { cores: availableParallelism(), chromium: null };
  try {
    const size = sizes(dir);
    result.size = { bytes: size.bytes, sent: size.sent };
    console.log(`page files: ${mb(size.bytes)} MB, ${mb(size.sent)} MB as sent (aim at most 15 MB)`);
    for (const r of size.rows.filter((r) => r.bytes > 50000)) {
      console.log(`  ${r.file}: ${mb(r.bytes)} MB -> ${mb(r.sent)} MB (${r.encoding})`);
    }
    const visits = [];
    for (let i = 0; i < args.runs; i++) visits.push(await firstVisit(server, []));
    result.firstFrameMs = { median: median(visits.map((v) => v.firstFrameMs)), max: Math.max(...visits.map((v) => v.firstFrameMs)) };
    result.transferred = median(visits.map((v) => v.transferred));
    result.firstVisitRenderer = visits[0].renderer;
    console.log(`first drawn frame after navigation: median ${result.firstFrameMs.median.toFixed(0)} ms, ` +
      `max ${result.firstFrameMs.max.toFixed(0)} ms over ${args.runs} cold visits (aim 3000 ms); ` +
      `${mb(result.transferred)} MB over the network; renderer ${result.firstVisitRenderer}`);
    const softGl = [];
    for (let i = 0; i < Math.min(3, args.runs); i++) softGl.push(await firstVisit(server, SOFTWARE_GL));
    result.firstFrameSoftwareGlMs = median(softGl.map((v) => v.firstFrameMs));
    console.log(`  with software GL: median ${result.firstFrameSoftwareGlMs.toFixed(0)} ms, renderer ${softGl[0].renderer}`);
    result.referenceFps = { quads1: await reference(1), quads10: await reference(10) };
    console.log(`yardstick, software GL: ${result.referenceFps.quads1.toFixed(1)} frames/s clearing the canvas and ` +
      `blending one full-canvas quad, ${result.referenceFps.quads10.toFixed(1)} with ten`);
    result.scenes = [];
    for (const which of args.scenes) for (const renderer of args.renderers) {
      const s = await measureScene(server, which, renderer, args);
      result.scenes.push(s);
      console.log(`${which} (${renderer} asked): ${s.ticksPerSecond.toFixed(1)} ticks/s, ${s.framesPerSecond.toFixed(1)} frames/s, ` +
        `frame work median ${s.frameWorkMs.median.toFixed(2)} ms, p95 ${s.frameWorkMs.p95.toFixed(2)} ms, ` +
        `max ${s.frameWorkMs.max.toFixed(2)} ms (aim 60 ticks/s, under 8 ms); renderer ${s.renderer}`);
      console.log(`  memory: JS heap ${mb(s.jsHeapBytes)} MB + wasm ${s.wasmBytes === null ? '?' : mb(s.wasmBytes)} MB ` +
        `= ${mb(s.pageBytes)} MB (aim under 200 MB); resident ${Object.entries(s.rss).map(([k, v]) => `${k} ${mb(v)} MB`).join(', ')}`);
      console.log(`  CPU cores busy: ${Object.entries(s.cpuShare).map(([k, v]) => `${k} ${v}`).join(', ')}`);
      if (s.profile.length) console.log(`  profile: ${s.profile.slice(0, 6).map((p) => `${p.name} ${(p.share * 100).toFixed(0)}%`).join(', ')}`);
      if (s.errors.length) console.log(`  console errors: ${s.errors.join(' / ')}`);
    }
  } finally {
    await server.close();
  }
  if (args.json) writeFileSync(args.json, JSON.stringify(result, null, 2));
  console.log(JSON.stringify(result));
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
