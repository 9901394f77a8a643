// What the page gives the game, for the game built for Node.js (the
// replay check, tools/web/verify_replays.sh): its files are those of the
// machine, under /host, its data the page's own (built in), and the
// page's hooks print instead of drawing a page.
// Read here: this emscripten's loader would fetch() it, which Node.js
// offers but not for a file.
Module['wasmBinary'] = require('fs').readFileSync(__dirname + '/velquor_node.wasm');
Module['arguments'] = process.argv.slice(2).map(function (argument) {
  return argument.charAt(0) === '-' ? argument : '/host' + require('path').resolve(argument);
});
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/host');
  FS.mount(NODEFS, { root: '/' }, '/host');
});
Module['velquorFrame'] = function () {};
Module['velquorError'] = function (message) { console.error('velquor: ' + message); };
Module['velquorEnded'] = function () {};
// SDL's sound and game pads look at the browser's navigator: here it has
// neither (Node.js 20 has no navigator at all).
if (typeof navigator === 'undefined') globalThis.navigator = {};
