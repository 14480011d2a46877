// The driver in the page against the desktop driver: the same seed and the same commands give the
// same answers, line by line; and a stored value outlives a reload of the page.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { readPlay, runDesktop } from './lib/desktop.js';
import { endWhenDone, withPage, pageUrl } from './lib/env.js';
import { GamePage } from './lib/page.js';

const here = path.dirname(fileURLToPath(import.meta.url));
endWhenDone();
const TIMEOUT = { timeout: 300000 };

async function runPage(browser, server, commands, { seed, lang }) {
  const page = await GamePage.open(browser, pageUrl(server, { driver: 1, seed, lang }));
  const answers = [];
  for (const line of commands) answers.push(await page.drive(line));
  return { page, answers };
}

const cut = (s) => (s && s.length > 200 ? `${s.slice(0, 200)}...` : s);

// Both runs side by side, so a failure shows where the two first part.
function compare(commands, desktop, web) {
  const rows = [];
  let first = -1;
  for (let i = 0; i < commands.length; i++) {
    const same = desktop[i] === web[i];
    if (!same && first < 0) first = i;
    if (!same) rows.push(`${i + 1}: ${commands[i]}\n   desktop: ${cut(desktop[i])}\n   page:    ${cut(web[i])}`);
  }
  return { first, text: rows.slice(0, 10).join('\n') };
}

for (const { seed, lang } of [{ seed: 4, lang: 'en' }, { seed: 4, lang: 'ko' }]) {
  test(`a scripted play to the office and a minigame answers as the desktop does (seed ${seed}, ${lang})`, TIMEOUT, async () => {
    const commands = readPlay(path.join(here, 'plays/office-and-public-works.txt'));
    const desktop = runDesktop(commands, { seed, lang });
    // The play must reach what it is for, or an equal failure on both sides would pass.
    const scenes = commands.map((c, i) => (c === 'scene' ? desktop[i] : null)).filter(Boolean);
    assert.ok(scenes.includes('3_ingame'), `the desktop run never reached the office: ${scenes}`);
    assert.ok(scenes.includes('4_3_Public_work'), `the desktop run never reached the minigame: ${scenes}`);
    await withPage(async ({ server, browser }) => {
      const { page, answers } = await runPage(browser, server, commands, { seed, lang });
      const diff = compare(commands, desktop, answers);
      assert.equal(diff.first, -1, `the page answers differently:\n${diff.text}`);
      assert.equal(answers.length, desktop.length);
      assert.deepEqual(page.errors, [], page.report());
    });
  });
}

test('a stored value survives a reload of the page', TIMEOUT, async () => {
  await withPage(async ({ server, browser }) => {
    const page = await GamePage.open(browser, pageUrl(server, { driver: 1, seed: 1, lang: 'ko' }));
    assert.equal(await page.drive('step 1'), 'ok');
    assert.equal(await page.drive('key president_name_5'), 'missing');
    assert.equal(await page.drive('set-key president_name_5 string 한국 이름'), 'ok');
    assert.equal(await page.drive('set-key money_5 int -420'), 'ok');
    await page.reload();
    assert.equal(await page.drive('step 1'), 'ok');
    assert.equal(await page.drive('key president_name_5'), '한국 이름');
    assert.equal(await page.drive('key money_5'), '-420');
    assert.deepEqual(page.errors, [], page.report());
  });
});
