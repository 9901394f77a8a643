// The page's settings survive a reload: M mutes, the page keeps the
// settings in localStorage, and after a reload the game starts muted (a
// second M unmutes, which only a game that read the kept settings does).
//
//   node settings_browser_test.mjs build/web
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { join, resolve, extname, normalize } from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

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
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`settings_browser_test: ${failures.length} check(s) failed`);
  process.exit(1);
}
