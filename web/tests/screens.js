// Screenshots of the page at a phone's size in both languages, for docs/screens/web_*.png:
//   node web/tests/screens.js PAGE_DIR OUT_DIR
// Drives the page's driver through the main menu, the naming panel, the office, a minigame and its
// result, and writes what the phone's screen shows (the whole viewport, letterbox included).
import path from 'node:path';
import { Browser, SOFTWARE_GL } from './lib/browser.js';
import { GamePage, sleep } from './lib/page.js';
import { serve } from './lib/server.js';

const NAMES = { ko: '김대한', en: 'Alex' };

// Each step: driver commands, the name of a screenshot, or a function for what depends on the draws
// (a random event may open in the office; it is shown and declined).
function plan(lang) {
  const dig = [];
  for (let i = 0; i < 20; i++) dig.push('tap downbutton', 'step 3');
  return [
    ['step 1', 'set-key prologue int 1', 'set-key tutorial int 1', 'set-key patch int 25', 'set-key key int 1', 'wait 2.2'],
    'main',
    ['tap new_game', 'tap 0_Arvandel', 'tap 4_start', 'tap yes', `type ${NAMES[lang]}`, 'step 2'],
    'naming',
    ['tap 4_start', 'wait 13', 'wait 11'],
    async (page, shot) => {
      if ((await page.drive('popup')) !== '4') return;
      await shot('event');
      await drive(page, ['tap 6_no', 'wait 4']);
      for (let i = 0; i < 20 && (await page.drive('popup')) !== '-1'; i++) {
        const touchables = await page.drive('touchables');
        const ok = /popup\/[^ |]*\/(ok|x)\b/.exec(touchables);
        await drive(page, [ok ? `tap ${ok[0]}` : 'step 60', 'wait 1']);
      }
      // The month's cover stood still while the event was open.
      for (let i = 0; i < 20 && (await page.drive('active select/black')) === 'true'; i++) await drive(page, ['wait 1']);
    },
    'office',
    ['tap 0_policy', 'step 30'],
    'actions',
    ['tap action_3/button', 'wait 8', 'wait 3', ...dig],
    'minigame',
    ['wait 12', 'wait 6'],
    'result',
  ];
}

async function drive(page, lines) {
  for (const line of lines) {
    const answer = await page.drive(line);
    if (answer.startsWith('error') || answer.startsWith('covered')) throw new Error(`${line}: ${answer}`);
  }
}

async function main() {
  const [dir, out] = process.argv.slice(2);
  if (!dir || !out) throw new Error('usage: node screens.js PAGE_DIR OUT_DIR');
  const server = await serve(path.resolve(dir));
  try {
    for (const lang of ['ko', 'en']) {
      const browser = await Browser.launch({ extraArgs: SOFTWARE_GL });
      try {
        const page = await GamePage.open(browser, `${server.url}?driver=1&seed=3&lang=${lang}`);
        const shot = async (name) => {
          await sleep(300);
          const file = path.join(out, `web_${name}_${lang}.png`);
          await page.screenshot(file);
          console.log(`${file} (${await page.drive('scene')})`);
        };
        for (const step of plan(lang)) {
          if (Array.isArray(step)) await drive(page, step);
          else if (typeof step === 'function') await step(page, shot);
          else await shot(step);
        }
        if (page.errors.length) console.log(`console errors: ${page.errors.join(' / ')}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
