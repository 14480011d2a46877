// Ways into the game that the tests and the benchmark share: a running term set up through the
// driver, and the touches that lead a real-time page from the logo to a scene.
import { GamePage, sleep } from './page.js';

// Points of the 720 x 1280 layout (origin top left) of the buttons a player touches on the way.
export const SPOT = {
  startButton: { x: 360, y: 975 },       // main menu: start
  firstCard: { x: 125, y: 450 },         // selection: the first leader's card
  continueButton: { x: 220, y: 887 },    // the continue balloon of a leader with a running term
  manageCategory: { x: 275, y: 1165 },   // office: the management actions
  interviewAction: { x: 500, y: 653 },   // management: the news conference
  tvAction: { x: 220, y: 870 },          // management: the television appearance
};

// Driver commands that start a first term for the first leader and leave the office of month 1
// behind, so that the store holds a running term (the prologue, patch note and tutorial seen).
export const NEW_TERM = [
  'step 1',
  'set-key prologue int 1',
  'set-key tutorial int 1',
  'set-key patch int 25',
  'set-key key int 1',
  'wait 2.2',
  'tap new_game',
  'tap 0_Arvandel',
  'tap 4_start',
  'tap yes',
  'type Alex',
  'tap 4_start',
  'wait 13',
  'scene',
];

// Waits until the page's tick count has grown by `ticks` (game time in a real-time page).
export async function waitTicks(page, ticks, timeoutMs = 60000) {
  const start = (await page.status()).ticks;
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const now = (await page.status()).ticks;
    if (now - start >= ticks) return now;
    if (Date.now() > deadline) throw new Error(`only ${now - start} of ${ticks} ticks in ${timeoutMs} ms`);
    await sleep(50);
  }
}

export async function touchSpot(page, spot) {
  const p = await page.toViewport(spot.x, spot.y);
  await page.touch(p.x, p.y);
}

// From the logo of a real-time page with a running term in the store to the office of that term.
export async function logoToOffice(page) {
  await waitTicks(page, 150);                 // the logo stays 2 s
  await touchSpot(page, SPOT.startButton);
  await waitTicks(page, 40);
  await touchSpot(page, SPOT.firstCard);
  await waitTicks(page, 30);
  await touchSpot(page, SPOT.continueButton);
  await waitTicks(page, 5 * 60);              // the loading screen lasts at least 4 s
}

// A main menu without its first-start announcements: the prologue and the patch note seen, and
// given time to reach the browser's storage before the next page opens.
export async function storeSeenMenu(browser, url) {
  const setup = await GamePage.open(browser, url);
  for (const line of ['step 1', 'set-key prologue int 1', 'set-key patch int 25', 'step 1']) {
    const answer = await setup.drive(line);
    if (answer !== 'ok') throw new Error(`${line}: ${answer}`);
  }
  await sleep(1500);
  await setup.close();
}
