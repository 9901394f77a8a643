// The page's processor time in play beside the desktop game's, in the same
// seconds on the same cores: each round starts a game on the page in
// headless Chromium and one in the desktop program's CPU path on its own
// Xvfb, plays both alike (the ship sways left and right half a second each
// way, two shots each way, as tools/measure_play.sh plays the desktop; the
// background's overlay fades in while firing), then reads, over the same
// seconds of play, the page's renderer process and the browser's GPU
// process against the desktop game and its X server (the picture has to
// reach the screen on both). Writes one JSON line per round and subject.
// The subjects are the game page (`game`, the default) and the browser's
// floor (tools/web/bench/floor.html: `floor:put` shows a changing picture
// as the game page does with no game behind it, `floor:idle` the page with
// its canvas alone; floor.js lists the other ways), each played alike
// beside a desktop game of its own, one after the other in every round.
//   node tools/web/bench_play.mjs <page folder> <desktop velquor> <rounds> <seconds> [subject...]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { browserProcesses, cpuSeconds, launchBrowser, openSubject, play, servePages } from './bench_page.mjs';

const [pageFolder, desktopProgram] = process.argv.slice(2, 4).map((path) => resolve(path));
const rounds = Number(process.argv[4] ?? 5);
const seconds = Number(process.argv[5] ?? 10);
const subjects = process.argv.length > 6 ? process.argv.slice(6) : ['game'];

// ---- the desktop game on its own X server --------------------------------

function startXServer() {
  return new Promise((started, failed) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    xvfb.stdout.once('data', (display) => started({ xvfb, display: `:${String(display).trim()}` }));
    xvfb.once('exit', () => failed(new Error('Xvfb did not start')));
  });
}

// The same play on the desktop, through the X server's own key events
// (xdotool): Z twice to start, then the sway of play() above.
const DESKTOP_PLAY = `
  window=$(xdotool search --sync --name Velquor | head -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  for press in 1 2; do xdotool keydown z; sleep 0.1; xdotool keyup z; sleep 0.4; done
  while :; do
    for way in Left Right; do
      xdotool keydown $way
      for shot in 1 2; do xdotool keydown z; sleep 0.125; xdotool keyup z; sleep 0.125; done
      xdotool keyup $way
    done
  done`;

async function desktopInPlay() {
  const { xvfb, display } = await startXServer();
  // A lock folder of its own: a copy of the game the user is playing (or
  // another bench's) would otherwise make this one stop at once.
  const lockFolder = mkdtempSync(join(tmpdir(), 'velquor-bench-'));
  const env = { ...process.env, DISPLAY: display, VELQUOR_LOCK_DIR: lockFolder };
  const game = spawn(desktopProgram, ['--renderer', 'cpu'], { env, stdio: 'ignore' });
  const player = spawn('bash', ['-c', DESKTOP_PLAY], { env, stdio: 'ignore', detached: true });
  return { xvfb, game, player, lockFolder };
}

// ---- the rounds ------------------------------------------------------------

const browser = await launchBrowser();
const { server, address } = await servePages(pageFolder);
// One subject's round: its page and a desktop game played alike over the
// same seconds, each process's share of a core.
async function measure(subject, round) {
  const page = await openSubject(browser, address, subject);
  const desktop = await desktopInPlay();
  // Three seconds for the desktop game to start and both to settle into
  // play (two after the start, as for the desktop figures).
  await play(page, 3);
  const watched = {
    renderer: browserProcesses('renderer'),
    gpu: browserProcesses('gpu-process'),
    game: [desktop.game.pid],
    x: [desktop.xvfb.pid],
  };
  const before = Object.fromEntries(Object.entries(watched).map(([kind, pids]) => [kind, pids.map(cpuSeconds)]));
  const framesBefore = await page.evaluate(() => window.velquor.frames);
  const start = process.hrtime.bigint();
  await play(page, seconds);
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  const frames = (await page.evaluate(() => window.velquor.frames)) - framesBefore;
  const percent = {};
  for (const [kind, pids] of Object.entries(watched)) {
    const used = pids.map((pid, i) => cpuSeconds(pid) - before[kind][i]);
    // The page's renderer is the busiest one (a spare one idles beside it).
    const seconds = kind === 'renderer' ? Math.max(0, ...used) : used.reduce((a, b) => a + b, 0);
    percent[kind] = (100 * seconds) / wall;
  }
  const gameAlive = desktop.game.exitCode === null;
  process.kill(-desktop.player.pid, 'SIGTERM');
  desktop.game.kill('SIGTERM');
  desktop.xvfb.kill('SIGTERM');
  rmSync(desktop.lockFolder, { recursive: true, force: true });
  await page.close();
  const pageCost = percent.renderer + percent.gpu;
  const desktopCost = percent.game + percent.x;
  console.log(JSON.stringify({
    subject, round, seconds: wall, page_frames: frames, desktop_still_playing: gameAlive,
    renderer_percent: percent.renderer, gpu_percent: percent.gpu,
    desktop_game_percent: percent.game, desktop_x_percent: percent.x,
    page_percent: pageCost, desktop_percent: desktopCost, ratio: pageCost / desktopCost,
    ratio_to_game: pageCost / percent.game,
  }));
}

try {
  for (let round = 1; round <= rounds; ++round) {
    for (const subject of subjects) await measure(subject, round);
  }
} finally {
  await browser.close();
  server.close();
}
