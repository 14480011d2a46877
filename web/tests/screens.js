// Screenshots of the page at a phone's size in both languages, for docs/screens/web_*.png:
//   node web/tests/screens.js PAGE_DIR OUT_DIR
// Drives the page's driver through the main menu, the naming panel, the office, a minigame and its
// result, and writes what the phone's screen shows (the whole viewport, letterbox included).
import path from 'node:path';
import { Browser, SOFTWARE_GL } from './lib/browser.js';
import { GamePage, sleep } from './lib/page.js';
import { serve } from './lib/server.js';

const NAMES = { ko: '김대한', en: 'Alex' };

function plan(lang) {
  const dig = [];
  for (let i = 0; i < 20; i++) dig.push('tap downbutton', 'step 3');
  return [
    ['step 1', 'set-key prologue int 1', 'set-key tutorial int 1', 'set-key patch int 25', 'set-key key int 1', 'wait 2.2'],
    'main',
    ['tap new_game', 'tap 0_Arvandel', 'tap 4_start', 'tap yes', `type ${NAMES[lang]}`, 'step 2'],
    'naming',
    ['tap 4_start', 'wait 13', 'wait 11'],
    'office',
    ['tap 0_policy', 'step 30'],
    'actions',
    ['tap action_3/button', 'wait 8', 'wait 3', ...dig],
    'minigame',
    ['wait 12', 'wait 6'],
    'result',
  ];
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
        for (const step of plan(lang)) {
          if (Array.isArray(step)) {
            for (const line of step) {
              const answer = await page.drive(line);
              if (answer.startsWith('error')) throw new Error(`${line}: ${answer}`);
            }
            continue;
          }
          await sleep(300);
          const file = path.join(out, `web_${step}_${lang}.png`);
          await page.screenshot(file);
          console.log(`${file} (${await page.drive('scene')})`);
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
