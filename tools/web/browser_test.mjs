// Plays the web build (build/web) in a headless Chromium, as a player
// would: the title shows with its logo and asks for a key for sound, Z
// starts a game whose first picture shows score 0, graze 0 and stage 1,
// the left arrow moves the ship, the game runs 60 frames a second, F1 and
// Escape go to full screen and back, a game pad plays, the loading bar
// counts the module and the data over a slow line, a missing data file is
// reported on the page, nothing is loaded from elsewhere, the console shows
// no error and the sound is mixed at the format the desktop mixes it at
// (the page runs with ?verbose). Then the page as phones, game sites and
// returning players see it: touch controls in portrait and landscape
// (start, move while firing, pause), the page in another origin's frame
// (tools/web/host.html: keys never scroll it, full screen from inside),
// offline play after one visit and a new build's cache, a game's replay
// link (played frame by frame by the Node.js build and the desktop's, where
// built; shown, then the title), damaged and foreign links, a dropped file
// that is not a replay, the page opened as a file and the release zip
// (tools/web/package.sh) served from a sub-path. It also measures the
// page: its download size (plain and gzip-compressed), the time from
// navigation to the first frame, the renderer process's CPU in play and
// the 99th percentile of the interval between game frames.
//   node tools/web/browser_test.mjs [page folder] [results folder]
// Chromium is found on PATH, or named by VELQUOR_CHROMIUM.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync, gzipSync, inflateRawSync } from 'node:zlib';

import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = resolve(process.argv[2] ?? join(root, 'build/web'));
const resultsFolder = resolve(process.argv[3] ?? join(root, 'build/web-test'));
const textures = join(root, 'assets/texture');
const sounds = join(root, 'assets/sound');
const FRAMES_PER_SECOND = 60;
const PLAY_SECONDS = 10;
const FRAME_TOLERANCE = 6;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// ---- a static server of the page folder, counting what it sends --------

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const served = new Map();
// Files the server answers 404 for, as a host that lost one would, and
// files it sends slowly.
const withheld = new Set();
const slowly = new Set();
// The share of each slow file sent so far.
const slowSent = new Map();
// Files whose body is replaced, as a new build on the server would.
const replaced = new Map();
// With the network off nothing answers: the connection is dropped.
let offline = false;
const server = createServer((request, response) => {
  if (offline) {
    request.socket.destroy();
    return;
  }
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
  const file = name === '' ? 'index.html' : name;
  if (withheld.has(file) || file.includes('..') || !readdirSync(pageFolder).includes(file)) {
    response.writeHead(404).end();
    return;
  }
  const body = replaced.get(file) ?? readFileSync(join(pageFolder, file));
  served.set(file, body);
  response.writeHead(200, {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Content-Length': body.length,
  });
  if (!slowly.has(file)) {
    response.end(body);
    return;
  }
  // Sent in ten parts a tenth of a second apart, as over a slow line.
  const part = Math.ceil(body.length / 10);
  let sent = 0;
  const sendPart = () => {
    response.write(body.subarray(sent, sent + part));
    sent += part;
    slowSent.set(file, Math.min(1, sent / body.length));
    if (sent < body.length) setTimeout(sendPart, 100); else response.end();
  };
  sendPart();
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const address = `http://127.0.0.1:${server.address().port}/`;

// A second origin, as a game site is to the game: it serves the host page
// (tools/web/host.html) and the released zip unpacked under a sub-path.
const unpacked = join(resultsFolder, 'site');
const siteServer = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  let file = name === '/host.html' ? join(root, 'tools/web/host.html') : join(unpacked, name);
  if (name.endsWith('/')) file = join(file, 'index.html');
  if (name.includes('..') || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((ready) => siteServer.listen(0, '127.0.0.1', ready));
const site = `http://127.0.0.1:${siteServer.address().port}/`;

// ---- pictures of the assets, decoded by the browser ----------------------

// The opaque texels of a texture region, the colour keys (pure green, dark
// grey) left out, as [x, y, 0xRRGGBB] relative to the region, decoded by
// the browser.
async function opaqueTexels(decoder, file, x, y, w, h) {
  const url = 'data:image/png;base64,' + readFileSync(join(textures, file)).toString('base64');
  const data = await decoder.evaluate(async ([url, x, y, w, h]) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return [...context.getImageData(x, y, w, h).data];
  }, [url, x, y, w, h]);
  const texels = [];
  for (let i = 0; i < data.length; i += 4) {
    const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    if (data[i + 3] === 255 && rgb !== 0x00ff00 && rgb !== 0x333333) texels.push([(i / 4) % w, Math.floor(i / 4 / w), rgb]);
  }
  return texels;
}

// The distinct opaque colours of a texture region, as 0xRRGGBB numbers.
async function palette(decoder, file, x, y, w, h) {
  return [...new Set((await opaqueTexels(decoder, file, x, y, w, h)).map(([, , rgb]) => rgb))];
}

// The glyph of every digit in the panel's image: [x, y, rgb] of its opaque pixels.
async function digitGlyphs(decoder) {
  const glyphs = [];
  for (let digit = 0; digit < 10; ++digit) glyphs.push(await opaqueTexels(decoder, 'scorepanel01.png', 16 * digit, 0, 16, 16));
  return glyphs;
}

// ---- the sound's format ----------------------------------------------------

// The rate and channels of the game's sounds as their headers give them,
// when every one agrees: the desktop's mixer opens at them.
function shippedSoundFormat() {
  const formats = new Set();
  for (const name of readdirSync(sounds).filter((file) => file.endsWith('.wav'))) {
    const wav = readFileSync(join(sounds, name));
    let at = 12;
    while (at + 8 <= wav.length && wav.toString('latin1', at, at + 4) !== 'fmt ') {
      const length = wav.readUInt32LE(at + 4);
      at += 8 + length + (length % 2);
    }
    if (at + 24 <= wav.length) formats.add(`${wav.readUInt32LE(at + 12)} Hz, ${wav.readUInt16LE(at + 10)} channel`);
  }
  return formats.size === 1 ? [...formats][0] : null;
}

// ---- what the game's canvas shows ----------------------------------------

// Pixels of a canvas region whose colour is in the palette, and the mean x
// of them.
// Readers of the game's canvas, installed in each page before it loads
// (as an init script, outside the page's own scripts and its policy).
function canvasReaders() {
  const pixels = (x, y, w, h) => document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
  const rgbAt = (data, i) => (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
  window.canvasReaders = {
    // Pixels of a region whose colour is in the palette.
    count(colours, x, y, w, h) {
      const want = new Set(colours);
      const data = pixels(x, y, w, h);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) if (want.has(rgbAt(data, i))) ++count;
      return count;
    },
    distinctColours() {
      const data = pixels(0, 0, 640, 480);
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4) colours.add(rgbAt(data, i));
      return colours.size;
    },
    // The share of a picture's opaque texels ([x, y, rgb]) shown at (x, y).
    shown(texels, x, y, w, h) {
      const data = pixels(x, y, w, h);
      const near = (a, b) => Math.abs(a - b) <= 8;
      let same = 0;
      for (const [tx, ty, rgb] of texels) {
        const i = (ty * w + tx) * 4;
        if (near(data[i], rgb >> 16) && near(data[i + 1], (rgb >> 8) & 255) && near(data[i + 2], rgb & 255)) ++same;
      }
      return same / texels.length;
    },
    // The digits shown from (x, y) on, 16 pixels apart: for each place the
    // digit whose glyph matches best, or -1 where none matches nine tenths
    // of its pixels.
    digits(glyphs, x, y, places) {
      const data = pixels(x, y, 16 * places, 16);
      const near = (a, b) => Math.abs(a - b) <= 8;
      const digits = [];
      for (let place = 0; place < places; ++place) {
        let best = -1;
        let bestShare = 0.9;
        glyphs.forEach((glyph, digit) => {
          let same = 0;
          for (const [gx, gy, rgb] of glyph) {
            const i = (gy * 16 * places + place * 16 + gx) * 4;
            if (near(data[i], rgb >> 16) && near(data[i + 1], (rgb >> 8) & 255) && near(data[i + 2], rgb & 255)) ++same;
          }
          const share = same / glyph.length;
          if (share > bestShare) { best = digit; bestShare = share; }
        });
        digits.push(best);
      }
      return digits;
    },
  };
}

async function countInRegion(page, colours, x, y, w, h) {
  return { count: await page.evaluate((args) => window.canvasReaders.count(...args), [colours, x, y, w, h]) };
}

function distinctColours(page) {
  return page.evaluate(() => window.canvasReaders.distinctColours());
}

// Waits, looking at every picture the page shows, for the first picture of
// play (the panel's appearance, seen by its score label in place: the
// title has no panel, and its colours alone are also the convoy's and the
// background's) and reads the panel's
// score, graze and stage in that very picture; null when play does not
// begin in time. The page runs at most one game frame per display frame,
// so reading at every display frame sees every picture.
function firstPictureOfPlay(page, scoreLabel, glyphs, seconds) {
  return page.evaluate(([scoreLabel, glyphs, seconds]) => new Promise((done) => {
    const readers = window.canvasReaders;
    const end = performance.now() + seconds * 1000;
    const look = () => {
      if (readers.shown(scoreLabel, 480, 64, 64, 16) >= 0.9) {
        done({
          score: readers.digits(glyphs, 480, 82, 8),
          graze: readers.digits(glyphs, 480, 202, 2),
          stage: readers.digits(glyphs, 480, 262, 2),
        });
      } else if (performance.now() > end) {
        done(null);
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  }), [scoreLabel, glyphs, seconds]);
}

// Presses the start key (or touch button) with `press` until play begins:
// the first press may only cut the title's slide-in short. Returns the
// panel read in the first picture of play (null when play did not begin).
async function startGame(page, scoreLabel, glyphs, press = () => tap(page, 'z')) {
  const watching = firstPictureOfPlay(page, scoreLabel, glyphs, 12);
  for (let presses = 0; presses < 4; ++presses) {
    await press();
    const begun = await Promise.race([watching, page.waitForTimeout(1500).then(() => undefined)]);
    if (begun !== undefined) return begun;
  }
  return watching;
}

// P pauses play: no game frame runs until P is pressed again.
async function pausesAndResumes(page) {
  await tap(page, 'p');
  await page.waitForTimeout(300);
  const pausedAt = await page.evaluate(() => window.velquor.frames);
  await page.waitForTimeout(500);
  const stillPaused = await page.evaluate((at) => window.velquor.frames === at, pausedAt);
  await tap(page, 'p');
  const resumed = await poll('resumed', 5, () =>
    page.evaluate((at) => window.velquor.frames > at + 10, pausedAt));
  return stillPaused && resumed;
}

// Where the ship is, from the pixels of its colours in the bottom rows of
// the playfield: in the middle, where play starts, or at the left edge and
// gone from the middle. A bullet or a spark passing can share a colour of
// the ship's, so a picture with one in the middle is not taken as the
// verdict; the next poll's is.
async function shipInMiddle(page, ship) {
  return (await countInRegion(page, ship, 192, 420, 64, 56)).count >= 100;
}

async function shipAtLeft(page, ship) {
  return (await countInRegion(page, ship, 0, 420, 128, 56)).count >= 100 &&
    (await countInRegion(page, ship, 192, 420, 64, 56)).count < 20;
}

async function poll(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    // A page that navigates (a replay giving way to the title) answers
    // nothing for a moment: that poll is a no.
    if (await test().catch(() => false)) return true;
    if (Date.now() > end) return false;
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

async function tap(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(100);
  await page.keyboard.up(key);
}

// ---- the renderer process's CPU ------------------------------------------

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

function descendants(pid) {
  const children = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === pid) children.push(Number(entry), ...descendants(Number(entry)));
    } catch { /* the process has ended */ }
  }
  return children;
}

// CPU seconds so far of each renderer process of the browser.
function rendererCpu(browserPid) {
  const cpu = new Map();
  for (const pid of descendants(browserPid)) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch { /* the process has ended */ }
  }
  return cpu;
}

// ---- the run ---------------------------------------------------------------

mkdirSync(resultsFolder, { recursive: true });
const executablePath = process.env.VELQUOR_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
// Playwright passes --no-sandbox itself; the rest keeps Chromium from
// reaching for the network, which this machine does not give it.
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const results = {};
try {
  const decoder = await browser.newPage();
  const logo = await palette(decoder, 'title01.png', 0, 0, 320, 64);
  const panel = await palette(decoder, 'scorepanel01.png', 320, 0, 192, 480);
  const background = new Set(await palette(decoder, 'background.png', 0, 0, 512, 256));
  const ship = (await palette(decoder, 'myship01.png', 0, 48, 32, 48)).filter((c) => !background.has(c));
  const glyphs = await digitGlyphs(decoder);
  const scoreLabel = await opaqueTexels(decoder, 'scorepanel01.png', 0, 16, 64, 16);
  await decoder.close();

  // Room for the picture at twice its size in full screen.
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.addInitScript(canvasReaders);
  const consoleErrors = [];
  const consoleLines = [];
  page.on('console', (message) => {
    consoleLines.push(message.text());
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  const elsewhere = [];
  page.on('request', (request) => { if (!request.url().startsWith(address)) elsewhere.push(request.url()); });

  // Headless Chromium plays sound at once; the browsers people use hold a
  // page's sound until a key or a click on it. The page is given the
  // latter: its audio stays suspended until resumed after a key or a click.
  await page.addInitScript(() => {
    let gesture = false;
    for (const type of ['keydown', 'mousedown']) {
      window.addEventListener(type, () => { gesture = true; }, true);
    }
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...options) {
        super(...options);
        this.held = true;
        super.suspend();
      }
      get state() { return this.held ? 'suspended' : super.state; }
      resume() {
        if (gesture) this.held = false;
        return this.held ? Promise.reject(new DOMException('no gesture', 'NotAllowedError')) : super.resume();
      }
    };
  });
  await page.goto(address + '?verbose');
  check(await poll('first frame', 30, () => page.evaluate(() => window.velquor.frames > 0)), 'the game runs its first frame');
  results.first_frame_ms = await page.evaluate(() => window.velquor.firstFrameMs);

  // The mixer at the sounds' own format, as on the desktop, and the page's
  // audio context at its rate (the browser resamples, not the game).
  const shipped = shippedSoundFormat();
  const mixLine = consoleLines.find((line) => / mixed at /.test(line)) ?? '(no line on the sound)';
  const contextRate = await page.evaluate(() => window.Module.SDL2?.audioContext?.sampleRate);
  results.sound = mixLine;
  check(shipped !== null && mixLine.includes(`mixed at ${shipped}`) && contextRate === Number.parseInt(shipped, 10),
    `the sound is mixed at the shipped sounds' own format, ${shipped}, as on the desktop (${mixLine}; audio context at ${contextRate} Hz)`);
  const waiting = await page.evaluate(() => [document.title, window.velquor.sound]);
  check(/sound/.test(waiting[0]), `before any key the title asks for a key or click for sound (${waiting.join(', ')})`);

  const logoShown = await poll('title', 20, async () => (await countInRegion(page, logo, 16, 16, 320, 64)).count >= 500);
  check(logoShown, 'the title shows its logo at the top left');
  await page.locator('#canvas').screenshot({ path: join(resultsFolder, 'title.png') });
  const colours = await distinctColours(page);
  check(colours > 16, `the title picture has more than 16 colours (${colours})`);

  // The panel is read in the first picture of play: a game starts at 0.
  const play = await startGame(page, scoreLabel, glyphs);
  const panelUp = play !== null;
  const score = play ? play.score : [];
  const stage = play ? play.stage : [];
  check(panelUp, 'Z starts a game: the panel appears');
  await page.locator('#canvas').screenshot({ path: join(resultsFolder, 'play.png') });
  const graze = play ? play.graze : [];
  check(score.join('') === '00000000', `the panel's score reads 00000000 (${score.join(',')})`);
  check(graze[0] === 0 && graze[1] === -1, `the panel's graze reads 0 (${graze.join(',')})`);
  check(stage[0] === 1 && stage[1] === -1, `the panel's stage reads 1 (${stage.join(',')})`);
  check(/^Velquor$/.test(await page.title()), 'after a key the sound is on and the title says no more');

  check(await shipInMiddle(page, ship), 'play begins with the ship in the middle');
  // Play is not rigged: an aimed bullet can end the game before a check is
  // done. A check that fails is then tried again in a new game, up to
  // three games in all.
  let movedByKey = false;
  let pausedAndResumed = false;
  for (let game = 1; game <= 3 && !(movedByKey && pausedAndResumed); ++game) {
    if (game > 1) {
      await poll('title again', 15, async () => (await countInRegion(page, logo, 16, 16, 320, 64)).count >= 500);
      await startGame(page, scoreLabel, glyphs);
    }
    if (!pausedAndResumed) pausedAndResumed = await pausesAndResumes(page);
    if (!movedByKey) {
      await page.keyboard.down('ArrowLeft');
      movedByKey = await poll('ship at left', 5, () => shipAtLeft(page, ship));
      await page.keyboard.up('ArrowLeft');
    }
  }
  check(movedByKey, 'holding the left arrow moves the ship to the left edge');
  check(pausedAndResumed, 'P pauses play (no frame runs) and P again resumes it');

  // Ten seconds of play: the game frames counted by the page, the time of
  // each (noted in the page's own frame callback), the renderer's CPU.
  // Playwright starts Chromium, and so all its processes, under this one.
  const browserPid = process.pid;
  const cpuBefore = rendererCpu(browserPid);
  const run = await page.evaluate((seconds) => new Promise((done) => {
    const times = [];
    let last = window.velquor.frames;
    const start = performance.now();
    const firstCount = last;
    function watch(now) {
      if (window.velquor.frames !== last) { last = window.velquor.frames; times.push(now); }
      if (performance.now() - start < seconds * 1000) requestAnimationFrame(watch);
    }
    requestAnimationFrame(watch);
    setTimeout(() => done({ frames: window.velquor.frames - firstCount, elapsed: performance.now() - start, times }), seconds * 1000);
  }), PLAY_SECONDS);
  const cpuAfter = rendererCpu(browserPid);
  const seconds = run.elapsed / 1000;
  const expected = FRAMES_PER_SECOND * seconds;
  check(Math.abs(run.frames - expected) <= FRAME_TOLERANCE,
    `${run.frames} frames in ${seconds.toFixed(2)} s (${expected.toFixed(0)} ± ${FRAME_TOLERANCE} expected)`);
  const intervals = run.times.slice(1).map((t, i) => t - run.times[i]).sort((a, b) => a - b);
  const percentile = (p) => intervals[Math.min(intervals.length - 1, Math.floor(p * intervals.length))];
  results.frames = run.frames;
  results.seconds = seconds;
  results.frame_interval_ms = { median: percentile(0.5), p99: percentile(0.99), max: intervals[intervals.length - 1] };
  let busiest = 0;
  for (const [pid, total] of cpuAfter) busiest = Math.max(busiest, total - (cpuBefore.get(pid) ?? 0));
  results.renderer_cpu_percent = (100 * busiest) / seconds;

  // F1: full screen, the 640x480 picture centred at a whole scale with
  // black bars around it; Escape leaves it and the game goes on.
  await tap(page, 'F1');
  const full = await poll('full screen', 5, () => page.evaluate(() =>
    document.fullscreenElement !== null && document.getElementById('canvas').width === window.innerWidth));
  check(full, 'F1 puts the canvas in full screen');
  if (full) {
    await page.waitForTimeout(300);
    const size = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    const scale = Math.max(1, Math.floor(Math.min(size[0] / 640, size[1] / 480)));
    const left = Math.floor((size[0] - 640 * scale) / 2);
    const top = Math.floor((size[1] - 480 * scale) / 2);
    const inPanel = await countInRegion(page, panel, left + 448 * scale, top, 192 * scale, 480 * scale);
    const bars = await page.evaluate(([left]) => {
      const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, left, 8).data;
      return data.every((value, i) => i % 4 === 3 || value === 0);
    }, [left]);
    check(inPanel.count >= 5000 * scale * scale && bars,
      `full screen shows the picture at scale ${scale} with black bars (${inPanel.count} panel pixels)`);
  }
  const framesBeforeEscape = await page.evaluate(() => window.velquor.frames);
  await tap(page, 'Escape');
  const left = await poll('windowed', 5, () => page.evaluate(() =>
    document.fullscreenElement === null && document.getElementById('canvas').width === 640));
  // A page cannot close itself: Escape in the window leaves the game going.
  await tap(page, 'Escape');
  await page.waitForTimeout(500);
  const going = await page.evaluate((before) => !window.velquor.ended && window.velquor.frames > before + 10,
    framesBeforeEscape);
  check(left && going, 'Escape leaves full screen, and in the window the game goes on');

  check(elsewhere.length === 0, `the page loads nothing from elsewhere${elsewhere.length ? ': ' + elsewhere.join(' ') : ''}`);
  check(consoleErrors.length === 0, `no error in the console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);

  // A game pad, through the browser's Gamepad API as SDL reads it: its
  // south button starts a game and its stick moves the ship. The page is
  // given a pad of its own (headless Chromium has none) that is plugged in
  // once the title shows.
  const padPage = await browser.newPage();
  await padPage.addInitScript(canvasReaders);
  await padPage.addInitScript(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    window.testPad = {
      plugIn() {
        const event = new Event('gamepadconnected');
        Object.defineProperty(event, 'gamepad', { value: pad });
        window.dispatchEvent(event);
      },
      button(index, down) { pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp++; },
      stick(x) { pad.axes[0] = x; pad.timestamp++; },
    };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await padPage.bringToFront();
  await padPage.goto(address);
  await poll('pad title', 20, async () => (await countInRegion(padPage, logo, 16, 16, 320, 64)).count >= 500);
  await padPage.evaluate(() => window.testPad.plugIn());
  await padPage.waitForTimeout(300);
  // A press during the title's slide-in only cuts it short: pressed again
  // until play begins. As above, a game an aimed bullet ends before the
  // ship reached the edge is followed by another, up to three.
  let padStarted = false;
  let padInMiddle = false;
  let movedByPad = false;
  for (let game = 1; game <= 3 && !movedByPad; ++game) {
    if (game > 1) {
      await poll('pad title again', 15, async () => (await countInRegion(padPage, logo, 16, 16, 320, 64)).count >= 500);
    }
    padStarted = false;
    for (let press = 0; press < 6 && !padStarted; ++press) {
      await padPage.evaluate(() => window.testPad.button(0, true));
      await padPage.waitForTimeout(100);
      await padPage.evaluate(() => window.testPad.button(0, false));
      padStarted = await poll('pad panel', 1.5, async () =>
        (await countInRegion(padPage, logo, 16, 16, 320, 64)).count < 50 &&
        (await countInRegion(padPage, panel, 448, 0, 192, 480)).count >= 5000);
    }
    padInMiddle = padStarted && (await shipInMiddle(padPage, ship));
    await padPage.evaluate(() => window.testPad.stick(-1));
    movedByPad = padInMiddle && (await poll('pad ship at left', 5, () => shipAtLeft(padPage, ship)));
    await padPage.evaluate(() => window.testPad.stick(0));
  }
  check(padStarted && padInMiddle && movedByPad,
    `a game pad's button starts a game and its stick moves the ship to the left edge (started ${padStarted}, ` +
    `in the middle ${padInMiddle}, at the left ${movedByPad})`);
  await padPage.close();

  // Over a slow line the loading line and its bar follow every file the
  // page needs: with the module itself slow, the bar is short of full
  // while it is still coming in, and once the game runs, the bar is gone.
  slowly.add('velquor.data');
  slowly.add('velquor.wasm');
  slowSent.clear();
  const slow = await browser.newPage();
  await slow.goto(address);
  const midway = await poll('progress', 10, async () => {
    const sent = slowSent.get('velquor.wasm') ?? 0;
    if (sent < 0.3 || sent > 0.7) return false;
    return slow.evaluate(() => {
      const bar = document.getElementById('progress');
      return bar.value > 0 && bar.value < 0.95 && /\d+%/.test(document.getElementById('status').textContent);
    });
  });
  const line = await slow.evaluate(() => document.getElementById('status').textContent);
  const loaded = await poll('loaded', 20, () => slow.evaluate(() =>
    window.velquor.frames > 0 && document.getElementById('progress').hidden));
  check(midway && loaded, `the loading bar counts the module too: short of full while it loads ("${line}"), then gone`);
  await slow.close();
  slowly.clear();

  // A page whose data file cannot be had says so on the page and in the
  // console, and runs no frame.
  const sizes = new Map(served);
  withheld.add('velquor.data');
  const broken = await browser.newPage();
  const brokenErrors = [];
  broken.on('console', (message) => { if (message.type() === 'error') brokenErrors.push(message.text()); });
  await broken.goto(address);
  const shown = await poll('error', 20, () => broken.evaluate(() =>
    !document.getElementById('error').hidden && document.getElementById('error').textContent.length > 0));
  const brokenState = await broken.evaluate(() => [document.getElementById('error').textContent, window.velquor.frames]);
  check(shown && brokenState[1] === 0 && brokenErrors.length > 0,
    `without its data file the page shows an error and the console has it (${brokenState[0]})`);
  await broken.close();
  withheld.clear();

  // ---- the page on phones, in a game site's frame, offline, shared -------

  // Touch, through the browser's own touch events (as a phone's screen
  // sends them): each finger a point held at a control's centre, or at
  // `dx` from it.
  async function centre(page, selector, dx = 0) {
    const box = await page.locator(selector).boundingBox();
    return { x: box.x + box.width / 2 + dx * box.width, y: box.y + box.height / 2 };
  }
  async function touches(client, points) {
    const touchPoints = points.map((point, id) => ({ x: point.x, y: point.y, id }));
    await client.send('Input.dispatchTouchEvent', { type: touchPoints.length ? 'touchStart' : 'touchEnd', touchPoints });
  }
  async function touchTap(page, client, selector) {
    await touches(client, [await centre(page, selector)]);
    await page.waitForTimeout(120);
    await touches(client, []);
  }
  function overlaps(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  check(await page.evaluate(() => document.getElementById('touch-move').offsetParent === null &&
    document.getElementById('touch-buttons').offsetParent === null), 'without a touch screen no touch control shows');

  for (const [width, height, fits] of [[390, 844, 'width'], [844, 390, 'height']]) {
    const name = `${width}x${height}`;
    const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true });
    const phone = await context.newPage();
    await phone.addInitScript(canvasReaders);
    await phone.bringToFront();
    await phone.goto(address);
    const client = await context.newCDPSession(phone);
    await poll('phone title', 20, async () => (await countInRegion(phone, logo, 16, 16, 320, 64)).count >= 500);
    const layout = await phone.evaluate(() => ['canvas', '#touch-move', '#touch-buttons'].map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }));
    const [picture, pad, buttons] = layout;
    const scaled = Math.abs((fits === 'width' ? picture.width : picture.height) - (fits === 'width' ? width : height)) <= 1;
    check(scaled && pad.width > 40 && buttons.width > 40 && !overlaps(picture, pad) && !overlaps(picture, buttons) &&
      picture.y + picture.height <= height && picture.x + picture.width <= width,
      `${name}: the picture fills the viewport's ${fits}, the touch controls beside it, none over the playfield`);

    const play = await startGame(phone, scoreLabel, glyphs, () => touchTap(phone, client, '#touch-fire'));
    check(play !== null && play.score.join('') === '00000000',
      `${name}: the fire button starts a game at score 0 (${play ? play.score.join(',') : 'no play'})`);
    await phone.screenshot({ path: join(resultsFolder, `phone-${name}.png`) });
    // Two fingers at once: one holds the left of the pad, one fires.
    let moved = false;
    let paused = false;
    for (let game = 1; game <= 3 && !(moved && paused); ++game) {
      if (game > 1) {
        await poll('phone title again', 15, async () => (await countInRegion(phone, logo, 16, 16, 320, 64)).count >= 500);
        await startGame(phone, scoreLabel, glyphs, () => touchTap(phone, client, '#touch-fire'));
      }
      if (!moved) {
        await touches(client, [await centre(phone, '#touch-move', -0.3), await centre(phone, '#touch-fire')]);
        moved = await poll('phone ship at left', 5, () => shipAtLeft(phone, ship));
        await touches(client, []);
      }
      if (!paused) {
        await touchTap(phone, client, '#touch-pause');
        await phone.waitForTimeout(300);
        const at = await phone.evaluate(() => window.velquor.frames);
        await phone.waitForTimeout(500);
        const held = await phone.evaluate((frames) => window.velquor.frames === frames, at);
        await touchTap(phone, client, '#touch-pause');
        paused = held && await poll('phone resumed', 5, () => phone.evaluate((frames) => window.velquor.frames > frames + 10, at));
      }
    }
    check(moved, `${name}: holding the pad's left half while firing moves the ship to the left edge`);
    check(paused, `${name}: the pause button pauses play and resumes it`);
    await context.close();
  }

  // In a game site's frame, from another origin: a click gives the game
  // the keys, which then never scroll the site's page; full screen works
  // from inside the frame.
  const host = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  await host.goto(`${site}host.html?game=${encodeURIComponent(address)}`);
  const frame = await (await host.waitForSelector('#game')).contentFrame();
  await poll('framed game', 20, () => frame.evaluate(() => window.velquor && window.velquor.frames > 0));
  await host.click('#game');
  for (const key of ['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', ' ', 'Enter', 'z', 'p', 'p']) await tap(host, key);
  const hostScroll = await host.evaluate(() => window.scrollY);
  const framedFrames = await frame.evaluate(() => window.velquor.frames);
  check(hostScroll === 0 && framedFrames > 0, `in a site's frame the game's keys do not scroll the site's page (scrolled ${hostScroll} px)`);
  await tap(host, 'F1');
  const framedFull = await poll('framed full screen', 5, () => frame.evaluate(() => document.fullscreenElement !== null));
  check(framedFull, 'F1 in a site\'s frame puts the game in full screen (the frame allows it)');
  await host.close();

  // Offline: after one visit the service worker holds the build; with the
  // server gone the page loads again and plays. A new build on the server
  // replaces the whole cache.
  const visit = await browser.newContext();
  const visitor = await visit.newPage();
  await visitor.goto(address);
  const cached = await poll('service worker', 20, () => visitor.evaluate(() => navigator.serviceWorker.controller !== null));
  offline = true;
  await visitor.reload();
  const playsOffline = cached && await poll('offline frames', 20, () => visitor.evaluate(() => window.velquor.frames > 60));
  offline = false;
  check(playsOffline, 'after one visit the page loads and plays with the network off');
  const worker = readFileSync(join(pageFolder, 'sw.js'), 'utf8');
  replaced.set('sw.js', Buffer.from(worker.replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"')));
  await visitor.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  const wholeCache = await poll('new cache', 20, () => visitor.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0].endsWith('-next');
  }));
  const told = await visitor.evaluate(() => window.velquor.note);
  check(wholeCache && /new version/.test(told ?? ''), `a new build replaces the cache, whole, and the page says so (${told})`);
  replaced.clear();
  await visit.close();

  // A game shared by link: a game played to its end on the page offers a
  // link; the link's replay plays the same frame by frame in the web build
  // (and on the desktop, where it is built), and opening it shows the
  // replay, then the title.
  const player = await browser.newPage();
  await player.addInitScript(canvasReaders);
  await player.goto(address);
  await poll('player title', 20, async () => (await countInRegion(player, logo, 16, 16, 320, 64)).count >= 500);
  const played = await startGame(player, scoreLabel, glyphs);
  // No one plays: the first bullet that reaches the ship ends the game.
  const offered = await poll('share link', 180, () => player.evaluate(() => !document.getElementById('share').hidden));
  const link = offered ? await player.evaluate(() => document.getElementById('share-link').href) : '';
  const recorded = await player.evaluate(() => {
    try { return window.Module.FS.stat('/session.vqr').size; } catch (missing) { return -1; }
  });
  await player.close();
  check(played !== null && offered && link.startsWith(address + '#replay='),
    `after a game the page offers a link to its replay (game started: ${played !== null}, recording ${recorded} bytes)`);
  if (offered) {
    const replayFile = join(resultsFolder, 'shared.vqr');
    writeFileSync(replayFile, inflateRawSync(Buffer.from(link.split('#replay=')[1], 'base64url')));
    for (const [where, command] of [['the web build', ['node', join(root, 'build/web-build/node/velquor_node.js')]],
      ['the desktop', [join(root, 'build/test/bin/velquor')]]]) {
      if (!existsSync(command[command.length - 1])) continue;
      let verdict;
      try {
        verdict = execFileSync(command[0], [...command.slice(1), '--verify-replay', replayFile],
          { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } }).toString();
      } catch (failed) {
        verdict = String(failed.stdout ?? '') + String(failed.stderr ?? '');
      }
      check(/all \d+ frames match/.test(verdict), `the page's recording plays the same in ${where} (${verdict.trim()})`);
    }
    const viewer = await browser.newPage();
    await viewer.goto(link);
    const showing = await poll('replay shown', 20, () => viewer.evaluate(() => window.velquor.replay && window.velquor.frames > 30));
    // The link replays all the page played since it loaded, title time
    // included: the title comes back once those frames have run. A frame
    // takes at least a byte of the file, so its size bounds them; each is
    // given twice its sixtieth of a second.
    const mostFrames = readFileSync(replayFile).length;
    const title = await poll('title after replay', 90 + Math.ceil(mostFrames / 30), () => viewer.evaluate(() =>
      window.location.hash === '' && window.velquor.replay === false && window.velquor.frames > 0));
    check(showing && title, 'opening the link shows its replay, then the title');
    await viewer.close();
  }

  // A damaged link, a link to something that is not a replay and a dropped
  // file that is not one each give one line on the page, and the title.
  const foreign = Buffer.from(deflateRawSync(Buffer.from('not a replay of any game'))).toString('base64url');
  for (const [what, url] of [['a damaged link', address + '#replay=AAAAbroken'], ['a link to something else', address + '#replay=' + foreign]]) {
    const visitorPage = await browser.newPage();
    await visitorPage.goto(url);
    const fine = await poll(what, 30, () => visitorPage.evaluate(() =>
      window.velquor.frames > 30 && !window.velquor.replay && /replay/.test(window.velquor.note ?? '')));
    const line = await visitorPage.evaluate(() => [window.velquor.note, window.velquor.error]);
    check(fine && line[1] === null, `${what} gives one line and the title (${line[0]})`);
    await visitorPage.close();
  }
  const dropper = await browser.newPage();
  await dropper.goto(address);
  await poll('dropper frames', 20, () => dropper.evaluate(() => window.velquor.frames > 0));
  await dropper.evaluate(() => {
    const files = new DataTransfer();
    files.items.add(new File(['hello'], 'notes.txt', { type: 'text/plain' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  });
  const dropNote = await poll('drop note', 5, () => dropper.evaluate(() => /not a replay/.test(window.velquor.note ?? '')));
  check(dropNote, 'a dropped file that is not a replay gives one line, and the game goes on');
  // A desktop recording dropped on the page is shown there.
  const golden = [...readFileSync(join(root, 'tests/replays/short.vqr'))];
  await dropper.evaluate((bytes) => {
    const files = new DataTransfer();
    files.items.add(new File([new Uint8Array(bytes)], 'short.vqr'));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, golden);
  const dropShown = await poll('dropped replay', 20, () => dropper.evaluate(() => window.velquor.replay && window.velquor.frames > 30));
  check(dropShown, 'a .vqr recorded on the desktop, dropped on the page, is shown there');

  // Installable: the manifest the page links names the game, full screen
  // and landscape, with icons of 192 and 512 pixels that are there.
  const manifest = JSON.parse(readFileSync(join(pageFolder, 'manifest.webmanifest'), 'utf8'));
  const iconSizes = manifest.icons.map((icon) => {
    const png = readFileSync(join(pageFolder, icon.src));
    return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` === icon.sizes ? icon.sizes : `${icon.src} is not ${icon.sizes}`;
  });
  const linked = await dropper.evaluate(() => document.querySelector('link[rel=manifest]').href).catch(() => '');
  check(manifest.name === 'Velquor' && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
    iconSizes.join(' ') === '192x192 512x512' && linked.endsWith('manifest.webmanifest'),
    `the page links a manifest: ${manifest.name}, ${manifest.display}, ${manifest.orientation}, icons ${iconSizes.join(' ')}`);
  await dropper.close();

  // Opened as a file, the page says it must be served, and how.
  const fromFile = await browser.newPage();
  await fromFile.goto('file://' + join(pageFolder, 'index.html'));
  const fileLine = await fromFile.evaluate(() => document.getElementById('error').textContent);
  check(/must be served/.test(fileLine) && /--bind 127\.0\.0\.1/.test(fileLine), `opened as a file the page says how to serve it (${fileLine})`);
  await fromFile.close();

  // The release for game sites, unzipped and served from a sub-path of
  // another origin, plays.
  const zip = join(root, 'build/velquor-web.zip');
  if (check(existsSync(zip), 'tools/web/package.sh made build/velquor-web.zip')) {
    rmSync(unpacked, { recursive: true, force: true });
    mkdirSync(join(unpacked, 'games/velquor'), { recursive: true });
    execFileSync('unzip', ['-q', zip, '-d', join(unpacked, 'games/velquor')]);
    const released = await browser.newPage();
    await released.goto(`${site}games/velquor/`);
    check(await poll('released', 20, () => released.evaluate(() => window.velquor && window.velquor.frames > 30)),
      'the zip, unpacked under a sub-path of a site, plays');
    await released.close();
  }

  let plain = 0;
  let compressed = 0;
  results.files = {};
  for (const [file, body] of sizes) {
    const gzipped = gzipSync(body, { level: 9 }).length;
    results.files[file] = { bytes: body.length, gzip_bytes: gzipped };
    plain += body.length;
    compressed += gzipped;
  }
  results.download_bytes = plain;
  results.download_gzip_bytes = compressed;
} finally {
  await browser.close();
  server.close();
  siteServer.close();
}

writeFileSync(join(resultsFolder, 'results.json'), JSON.stringify(results, null, 2) + '\n');
console.log(JSON.stringify(results, null, 2));
if (failures.length) {
  console.error(`browser_test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('browser_test: title, start, panel, move, 60 frames a second and a clean console all seen');
