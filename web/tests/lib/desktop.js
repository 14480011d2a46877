// The desktop game in driver mode, for answers to compare with the page's.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const DESKTOP_BINARY = process.env.MANDATE_DESKTOP_BINARY || path.join(REPO, 'build/release/app/mandate');

// A scripted play: one driver command a line; blank lines and lines starting with # are notes.
export function readPlay(file) {
  return readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
}

// Runs the commands in a fresh data folder and returns one answer per command.
export function runDesktop(commands, { seed, lang }) {
  if (!existsSync(DESKTOP_BINARY)) throw new Error(`no desktop game at ${DESKTOP_BINARY} (build build/release first)`);
  const dir = mkdtempSync(path.join(tmpdir(), 'mandate-desktop-'));
  try {
    const run = spawnSync(DESKTOP_BINARY,
      ['--headless', '--driver', '--data-dir', dir, '--seed', String(seed), '--lang', lang],
      { input: commands.join('\n') + '\n', encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, timeout: 120000 });
    if (run.status !== 0) throw new Error(`desktop driver exited ${run.status}: ${run.stderr}`);
    const answers = run.stdout.split('\n');
    if (answers[answers.length - 1] === '') answers.pop();
    return answers;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
