// The page's benches' common part (tools/web/bench_play.mjs,
// tools/web/profile_play.mjs): headless Chromium started as both start it,
// the game page and the browser's floor pages (tools/web/bench/) served
// from localhost, and the same play on either.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

// ---- processor time from /proc ---------------------------------------------

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

// User plus system seconds of one process so far (0 once it has ended).
export function cpuSeconds(pid) {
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
export function browserProcesses(kind) {
  return descendants(process.pid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`--type=${kind}`);
    } catch {
      return false;
    }
  });
}

// User plus system seconds of each thread of one process so far, summed by
// the thread's name (Chromium names its threads: CrRendererMain,
// Compositor, ...).
export function threadSeconds(pid) {
  const byName = new Map();
  for (const thread of readdirSync(`/proc/${pid}/task`)) {
    try {
      const name = readFileSync(`/proc/${pid}/task/${thread}/comm`, 'utf8').trim();
      const fields = statFields(`${pid}/task/${thread}`);
      const used = (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
      byName.set(name, (byName.get(name) ?? 0) + used);
    } catch { /* the thread has ended */ }
  }
  return byName;
}


// ---- the browser and the pages ---------------------------------------------

const floorFolder = join(dirname(fileURLToPath(import.meta.url)), 'bench');

export function launchBrowser() {
  const executablePath = process.env.VELQUOR_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  return chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves the page folder, and the floor's pages under bench/; resolves to
// the server and its address.
export async function servePages(pageFolder) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const [folder, name] = path.startsWith('bench/') ? [floorFolder, path.slice(6)] : [pageFolder, path];
    if (name.includes('/') || !readdirSync(folder).includes(name)) {
      response.writeHead(404).end();
      return;
    }
    const body = readFileSync(join(folder, name));
    response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream' }).end(body);
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

async function poll(seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) return false;
    await new Promise((wait) => setTimeout(wait, 100));
  }
  return true;
}

// The viewport the pages are opened in: Playwright's 1280x720, where the
// game page shows its picture at its own size, or the one that
// VELQUOR_BENCH_VIEWPORT names (1920x1080: the picture shown twice as
// large, scaled by the browser's compositor).
function newPage(browser) {
  const size = process.env.VELQUOR_BENCH_VIEWPORT?.match(/^(\d+)x(\d+)$/);
  return browser.newPage(size ? { viewport: { width: Number(size[1]), height: Number(size[2]) } } : {});
}

// A page in play: the first frame run, Z pressed until the title has gone
// (its slide-in takes the first press).
async function pageInPlay(browser, address) {
  const page = await newPage(browser);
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

// A floor page (floor:<way>) drawing for a second already.
async function floorInPlay(browser, address, way) {
  const page = await newPage(browser);
  await page.goto(`${address}bench/floor.html?draw=${way}`);
  if (!(await poll(30, () => page.evaluate(() => window.velquor.frames > 0)))) throw new Error('the floor ran no frame');
  await page.waitForTimeout(1000);
  return page;
}

// The game page in play (`game`) or a floor page (`floor:<way>`).
export function openSubject(browser, address, subject) {
  return subject === 'game' ? pageInPlay(browser, address) : floorInPlay(browser, address, subject.split(':')[1]);
}

// Sways the ship for `seconds`, a shot at every turn and between.
export async function play(page, seconds) {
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
