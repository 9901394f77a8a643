// Where the page's main thread spends its time in play: Chromium's sampling
// profiler over the same play as tools/web/bench_play.mjs, the samples
// summed by function (self time) and by kind: the game's WebAssembly, the
// page's and emscripten's JavaScript, the browser's own work on the thread
// ("(program)": style, paint, the canvas's hand-off), garbage collection,
// idle; and beside it each thread of the renderer and GPU processes, as
// % of a core over the same seconds. Names of the game's functions need a page linked with
// --profiling-funcs (kept in build.sh's CMake cache until it is given
// again empty, -DCMAKE_EXE_LINKER_FLAGS=):
//   tools/web/build.sh -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   node tools/web/profile_play.mjs <page folder> [seconds] [subject]
// The subject is `game` (the default) or a floor page, as bench_play.mjs
// names them; VELQUOR_BENCH_VIEWPORT=1920x1080 opens it in that viewport.
import { resolve } from 'node:path';

import { browserProcesses, launchBrowser, openSubject, play, servePages, threadSeconds } from './bench_page.mjs';

const pageFolder = resolve(process.argv[2]);
const seconds = Number(process.argv[3] ?? 8);
const subject = process.argv[4] ?? 'game';

function kindOf(frame) {
  if (frame.url.endsWith('.wasm') || frame.url.startsWith('wasm://')) return 'WebAssembly';
  if (frame.url === '') return frame.functionName || '(native)';
  return 'JavaScript';
}

const browser = await launchBrowser();
const { server, address } = await servePages(pageFolder);
try {
  const page = await openSubject(browser, address, subject);
  await play(page, 2);
  const profiler = await page.context().newCDPSession(page);
  await profiler.send('Profiler.enable');
  await profiler.send('Profiler.setSamplingInterval', { interval: 250 });
  const processes = [...browserProcesses('renderer'), ...browserProcesses('gpu-process')];
  const threadsBefore = processes.map(threadSeconds);
  const start = process.hrtime.bigint();
  await profiler.send('Profiler.start');
  await play(page, seconds);
  const { profile } = await profiler.send('Profiler.stop');
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  const byThread = new Map();
  processes.forEach((pid, i) => {
    const kind = browserProcesses('gpu-process').includes(pid) ? 'gpu' : `renderer ${pid}`;
    for (const [name, used] of threadSeconds(pid)) {
      const key = `${kind}: ${name}`;
      byThread.set(key, (byThread.get(key) ?? 0) + used - (threadsBefore[i].get(name) ?? 0));
    }
  });
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const byFunction = new Map();
  const byKind = new Map();
  profile.timeDeltas.forEach((delta, i) => {
    const frame = nodes.get(profile.samples[i]).callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop()}`;
    byFunction.set(name, (byFunction.get(name) ?? 0) + delta);
    byKind.set(kindOf(frame), (byKind.get(kindOf(frame)) ?? 0) + delta);
  });
  const total = profile.endTime - profile.startTime;
  const show = (title, table, count) => {
    console.log(title);
    [...table].sort((a, b) => b[1] - a[1]).slice(0, count)
      .forEach(([name, time]) => console.log(`  ${((100 * time) / total).toFixed(1).padStart(5)} %  ${name}`));
  };
  show(`${subject}: the main thread's ${(total / 1e6).toFixed(1)} s by kind`, byKind, 10);
  show('by function (self time)', byFunction, 25);
  console.log('threads, % of a core');
  [...byThread].filter(([, used]) => used > 0).sort((a, b) => b[1] - a[1])
    .forEach(([name, used]) => console.log(`  ${((100 * used) / wall).toFixed(1).padStart(5)} %  ${name}`));
} finally {
  await browser.close();
  server.close();
}
