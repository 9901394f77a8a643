// The page's processor time in play beside the desktop game's, in the same
// seconds on the same cores: each round starts a game on the page in
// headless Chromium and one in the desktop program's CPU path on its own
// Xvfb, plays both alike (the ship sways left and right half a second each
// way, two shots each way, as tools/measure_play.sh plays the desktop; the
// background's overlay fades in while firing), then reads, over the same
// seconds of play, the page's renderer process and the browser's GPU
// process against the desktop game and its X server (the picture has to
// reach the screen on both). Writes one JSON line per round.
//   node tools/web/bench_play.mjs <page folder> <desktop velquor> <rounds> <seconds>
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';

import { chromium } from 'playwright-core';

const [pageFolder, desktopProgram] = process.argv.slice(2, 4).map((path) => resolve(path));
const rounds = Number(process.argv[4] ?? 5);
const seconds = Number(process.argv[5] ?? 10);
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// ---- processor time from /proc ---------------------------------------------

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

// User plus system seconds of one process so far (0 once it has ended).
function cpuSeconds(pid) {
  try {
    const fields = statFields(pid);
    return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
  } catch {
    return 0;
  }
}

function descendants(pid) {
  const children = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (Number(statFields(entry)[1]) === pid) children.push(Number(entry), ...descendants(Number(entry)));
    } catch { /* the process has ended */ }
  }
  return children;
}

// The browser's processes of one kind (--type=renderer, --type=gpu-process).
function browserProcesses(kind) {
  return descendants(process.pid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`--type=${kind}`);
    } catch {
      return false;
    }
  });
}

// ---- the page, served from here ------------------------------------------

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  if (name.includes('..') || !readdirSync(pageFolder).includes(name)) {
    response.writeHead(404).end();
    return;
  }
  const body = readFileSync(join(pageFolder, name));
  response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream' }).end(body);
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const address = `http://127.0.0.1:${server.address().port}/`;

async function poll(seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) return false;
    await new Promise((wait) => setTimeout(wait, 100));
  }
  return true;
}

// A page in play: the first frame run, Z pressed until the title has gone
// (its slide-in takes the first press).
async function pageInPlay(browser) {
  const page = await browser.newPage();
  await page.goto(address);
  if (!(await poll(30, () => page.evaluate(() => window.velquor.frames > 0)))) throw new Error('the page ran no frame');
  await page.waitForTimeout(1000);
  for (let press = 0; press < 2; ++press) {
    await page.keyboard.down('z');
    await page.waitForTimeout(100);
    await page.keyboard.up('z');
    await page.waitForTimeout(400);
  }
  return page;
}

// Sways the ship for `seconds`, a shot at every turn and between.
async function play(page, seconds) {
  const end = Date.now() + seconds * 1000;
  for (let turn = 0; Date.now() < end; ++turn) {
    const way = turn % 2 === 0 ? 'ArrowLeft' : 'ArrowRight';
    await page.keyboard.down(way);
    for (let shot = 0; shot < 2; ++shot) {
      await page.keyboard.down('z');
      await page.waitForTimeout(125);
      await page.keyboard.up('z');
      await page.waitForTimeout(125);
    }
    await page.keyboard.up(way);
  }
}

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

const executablePath = process.env.VELQUOR_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  for (let round = 1; round <= rounds; ++round) {
    const page = await pageInPlay(browser);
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
      round, seconds: wall, page_frames: frames, desktop_still_playing: gameAlive,
      renderer_percent: percent.renderer, gpu_percent: percent.gpu,
      desktop_game_percent: percent.game, desktop_x_percent: percent.x,
      page_percent: pageCost, desktop_percent: desktopCost, ratio: pageCost / desktopCost,
      ratio_to_game: pageCost / percent.game,
    }));
  }
} finally {
  await browser.close();
  server.close();
}
