// The page's settings survive a reload: M mutes, the page keeps the
// settings in localStorage, and after a reload the game starts muted (a
// second M unmutes, which only a game that read the kept settings does).
// With keep_high_score on, the best of a game played to its end is kept
// too, and after a reload the panel's high score shows it; with it off, a
// reload starts at 0 again.
//
//   node settings_browser_test.mjs build/web
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { dirname, join, resolve, extname, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = resolve(process.argv[2] ?? 'build/web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const name = normalize(new URL(request.url, 'http://page/').pathname).replace(/^\/+/, '') || 'index.html';
  const file = join(pageFolder, name);
  if (!file.startsWith(pageFolder) || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
const address = `http://127.0.0.1:${server.address().port}/`;

const executablePath = process.env.VELQUOR_CHROMIUM ??
  execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const browser = await chromium.launch({ executablePath, args: ['--disable-gpu', '--no-first-run'] });
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); };

async function poll(seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) return true;
    if (Date.now() > end) return false;
    await new Promise((wait) => setTimeout(wait, 100));
  }
}
const kept = (page) => page.evaluate(() => localStorage.getItem('velquor.settings') ?? '');
const running = (page) => poll(30, () => page.evaluate(() => (window.velquor?.frames ?? 0) > 10));
async function tap(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(100);
  await page.keyboard.up(key);
}

// The glyph of every digit in the panel's image: [x, y, rgb] of its opaque
// pixels (the colour keys left out), decoded by the browser in a blank
// page (the game's page loads no picture from elsewhere, a data: URL
// included).
async function digitGlyphs(decoder) {
  const url = 'data:image/png;base64,' +
    readFileSync(join(root, 'assets/texture/scorepanel01.png')).toString('base64');
  return decoder.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    const glyphs = [];
    for (let digit = 0; digit < 10; ++digit) {
      const data = context.getImageData(16 * digit, 0, 16, 16).data;
      const glyph = [];
      for (let i = 0; i < data.length; i += 4) {
        const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        if (data[i + 3] === 255 && rgb !== 0x00ff00 && rgb !== 0x333333) glyph.push([(i / 4) % 16, Math.floor(i / 4 / 16), rgb]);
      }
      glyphs.push(glyph);
    }
    return glyphs;
  }, url);
}

// The panel's high score in the first picture of play (the title has no
// panel: every one of its eight places then shows a digit), as a string
// of eight digits; null when play does not begin in time. Z is pressed
// until it does: the first press may only cut the title's slide-in short.
async function highScoreWhenPlayBegins(page, glyphs) {
  const watching = page.evaluate((glyphs) => new Promise((done) => {
    const near = (a, b) => Math.abs(a - b) <= 8;
    const read = () => {
      const data = document.getElementById('canvas').getContext('2d').getImageData(480, 142, 128, 16).data;
      let digits = '';
      for (let place = 0; place < 8; ++place) {
        // Of the glyphs nine tenths shown, the one with the most pixels
        // shown: a glyph whose pixels lie within another's (0 within 8)
        // is also all shown when the other is.
        let best = -1;
        let bestShown = 0;
        glyphs.forEach((glyph, digit) => {
          const shown = glyph.filter(([gx, gy, rgb]) => {
            const i = (gy * 128 + place * 16 + gx) * 4;
            return near(data[i], rgb >> 16) && near(data[i + 1], (rgb >> 8) & 255) && near(data[i + 2], rgb & 255);
          }).length;
          if (shown >= 0.9 * glyph.length && shown > bestShown) { best = digit; bestShown = shown; }
        });
        if (best < 0) return null;
        digits += best;
      }
      return digits;
    };
    const end = performance.now() + 15000;
    const look = () => {
      const digits = read();
      if (digits !== null || performance.now() > end) done(digits); else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), glyphs);
  for (let presses = 0; presses < 4; ++presses) {
    await tap(page, 'z');
    const begun = await Promise.race([watching, page.waitForTimeout(1500).then(() => undefined)]);
    if (begun !== undefined) return begun;
  }
  return watching;
}

// The high score the page keeps, or -1 when it keeps none.
const keptHighScore = (page) => page.evaluate(() => {
  const kept = /^high_score = (\d+)\n$/.exec(localStorage.getItem('velquor.high_score') ?? '');
  return kept ? Number(kept[1]) : -1;
});

// Plays with fire held (fire = hold: a shot whenever none is in flight)
// until a game has ended with a score, which is when the high score
// changes; Z is let go and pressed again now and then, which starts the
// next game from the title.
async function playUntilKept(page, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await page.keyboard.down('z');
    const kept = await poll(5, async () => (await keptHighScore(page)) > 0);
    await page.keyboard.up('z');
    if (kept) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// Puts `settings` in the page's storage and reloads: the game starts with them.
async function reloadWith(page, settings) {
  await page.evaluate((text) => localStorage.setItem('velquor.settings', text), settings);
  await page.reload();
  return running(page);
}

try {
  const page = await browser.newPage();
  await page.goto(address);
  check(await running(page), 'the game runs');
  await tap(page, 'm');
  check(await poll(5, async () => (await kept(page)).includes('mute = on')),
    'M mutes, and the page keeps it');
  await page.reload();
  check(await running(page), 'the game runs again after the reload');
  await tap(page, 'm');
  check(await poll(5, async () => (await kept(page)).includes('mute = off')),
    'after the reload the game started muted: M now unmutes');

  const decoder = await browser.newPage();
  const glyphs = await digitGlyphs(decoder);
  await decoder.close();
  await page.evaluate(() => localStorage.removeItem('velquor.high_score'));
  check(await reloadWith(page, 'fire = hold\nkeep_high_score = on\n'),
    'the game runs with keep_high_score on');
  check(await playUntilKept(page, 150), 'a game played to its end leaves its score kept in the page');
  const best = await keptHighScore(page);
  check(await reloadWith(page, 'fire = hold\nkeep_high_score = on\n'), 'the game runs again after the reload');
  const shown = await highScoreWhenPlayBegins(page, glyphs);
  check(shown === String(best).padStart(8, '0'),
    `after the reload the panel's high score is the kept one (${shown}, kept ${best})`);
  check(await reloadWith(page, 'fire = hold\nkeep_high_score = off\n'), 'the game runs with keep_high_score off');
  const fresh = await highScoreWhenPlayBegins(page, glyphs);
  check(fresh === '00000000', `with keeping off a reload starts the high score at 0 (${fresh})`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`settings_browser_test: ${failures.length} check(s) failed`);
  process.exit(1);
}
