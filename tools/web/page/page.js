// The page around the game: it starts the game (with a replay to show, if
// the address carries one), the loading line, the canvas's size, the
// sound's start on the first key, click or tap, errors, the offline cache,
// and a small read-only view of the game's state (window.velquor).
'use strict';

(function () {
  var WIDTH = 640;
  var HEIGHT = 480;
  var TITLE = 'Velquor';
  // Where the page's own files are by the time this script runs.
  var PAGE_FILES = ['index.html', 'page.css', 'keys.js', 'touch.js', 'loading.js', 'share.js', 'page.js'];
  // What the page loads next, counted as it comes in.
  var GAME_FILES = ['velquor.js', 'velquor.wasm', 'velquor.data'];
  var SERVE_COMMAND = 'python3 -m http.server --bind 127.0.0.1 -d . 8000';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var statusLine = document.getElementById('status');
  var errorLine = document.getElementById('error');
  var noteLine = document.getElementById('note');
  var state = { frames: 0, firstFrameMs: null, sound: 'waiting', error: null, ended: false, replay: false,
    note: null };
  var replayProblem = null;

  window.velquor = Object.freeze({
    get frames() { return state.frames; },
    get firstFrameMs() { return state.firstFrameMs; },
    get sound() { return state.sound; },
    get error() { return state.error; },
    get ended() { return state.ended; },
    // True while the page shows a replay (from a link or a dropped file).
    get replay() { return state.replay; },
    get note() { return state.note; },
  });

  function say(text) {
    statusLine.textContent = text;
    loading.hidden = text === '';
  }

  function note(text) {
    state.note = text;
    noteLine.textContent = text;
    noteLine.hidden = false;
  }

  function showError(text) {
    state.error = text;
    errorLine.textContent = text;
    errorLine.hidden = false;
    loading.hidden = true;
    console.error(TITLE + ': ' + text);
  }

  // A touch screen: the picture as wide as the viewport in portrait, as
  // high as it in landscape, the controls in the room left. Otherwise the
  // largest whole multiple of 640x480 that fits beside the lines under it.
  function fitCanvas() {
    if (document.fullscreenElement) return;
    var width;
    if (document.body.classList.contains('has-touch')) {
      var portrait = window.innerHeight > window.innerWidth;
      document.body.classList.toggle('portrait', portrait);
      document.body.classList.toggle('landscape', !portrait);
      width = portrait ? window.innerWidth : Math.min(window.innerHeight * WIDTH / HEIGHT, window.innerWidth * 0.7);
      var style = document.body.style;
      style.setProperty('--side-width', Math.floor((window.innerWidth - width) / 2) + 'px');
      // Room under the controls for the loading and error lines.
      style.setProperty('--controls-height', Math.min(260, Math.max(120, window.innerHeight - width * HEIGHT / WIDTH - 80)) + 'px');
    } else {
      var room = Math.min(window.innerWidth / WIDTH, (window.innerHeight - 120) / HEIGHT);
      width = WIDTH * Math.max(1, Math.floor(room));
    }
    canvas.style.width = width + 'px';
    canvas.style.height = width * HEIGHT / WIDTH + 'px';
  }

  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only after the player has pressed a key, clicked
  // or touched; until then the title and the status line say so.
  function checkSound() {
    if (state.sound === 'on' || state.sound === 'none') return;
    var context = audioContext();
    if (state.frames > 0 && !context) {
      state.sound = 'none';
      document.title = TITLE;
      say('');
    } else if (context && context.state === 'running') {
      state.sound = 'on';
      document.title = TITLE;
      say('');
    } else if (state.frames > 0) {
      document.title = TITLE + ' (press a key or click for sound)';
      say('Press a key, click or touch to turn the sound on.');
    }
  }

  function onGesture() {
    var context = audioContext();
    if (context && context.state !== 'running') context.resume().then(checkSound, checkSound);
  }

  // The game cannot run from a file: a browser loads neither its module
  // nor its data from file://. The page says how to serve it instead.
  if (window.location.protocol === 'file:') {
    loading.hidden = true;
    showError('Velquor must be served, not opened as a file. In this folder run: ' + SERVE_COMMAND +
      ' and open http://127.0.0.1:8000/');
    return;
  }

  ['keydown', 'mousedown', 'touchend', 'pointerup'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  // What the browser could not load or run (a file missing on the server).
  window.addEventListener('error', function (event) {
    showError('The game could not go on: ' + String(event.message || event.error));
  });
  fitCanvas();
  VelquorShare.takeDrops(note);

  function gameArguments(replay) {
    var options = new URLSearchParams(window.location.search).has('verbose') ? ['--verbose'] : [];
    return options.concat(replay ? ['--replay', VelquorShare.SHOWN] : ['--record', VelquorShare.RECORDING]);
  }

  function startGame(files, replay) {
    state.replay = replay !== null;
    VelquorLoading.start(files, PAGE_FILES.concat(GAME_FILES), PAGE_FILES, function (percent) {
      if (state.frames === 0 && !state.error) say('Loading the game… ' + percent + '%');
    });
    window.Module = {
      canvas: canvas,
      // index.html?verbose: the game says in the console how it draws and
      // how its sound is made.
      arguments: gameArguments(replay),
      preRun: [function () {
        if (replay) Module.FS.writeFile(VelquorShare.SHOWN, replay);
      }],
      print: function (text) { console.log(text); },
      // The game's warnings; its fatal errors come through velquorError.
      printErr: function (text) {
        if (state.replay && text.indexOf('replay ') === 0) replayProblem = text;
        console.warn(text);
      },
      setStatus: function (text) {
        if (state.frames > 0 || state.error) return;
        VelquorLoading.dataStatus(text);
        if (text.indexOf('Running') === 0) say('Starting…');
      },
      instantiateWasm: function (imports, ready) { return VelquorLoading.instantiateWasm(imports, ready); },
      onAbort: function (what) { showError('The game stopped: ' + what); },
      velquorFrame: function (frames) {
        if (state.firstFrameMs === null) {
          state.firstFrameMs = performance.now();
          VelquorLoading.done();
          if (!state.replay) VelquorShare.watchRecording(Module.FS);
          offerOffline();
        }
        state.frames = frames;
        checkSound();
      },
      velquorError: showError,
      // A replay shown to its end, or refused, gives way to the title.
      velquorEnded: function () {
        state.ended = true;
        if (state.replay) {
          VelquorShare.showTitle(replayProblem && 'This replay could not be shown (' +
            replayProblem.replace(/^replay [^:]*: /, '') + '): here is the title instead.');
          return;
        }
        say('The game has ended. Reload the page to play again.');
      },
    };
    var script = document.createElement('script');
    script.src = 'velquor.js';
    script.onload = function () { VelquorLoading.received('velquor.js', files['velquor.js']); };
    script.onerror = function () { showError('The game could not be loaded: velquor.js is missing.'); };
    document.body.appendChild(script);
  }

  // After the first frame every file has been fetched: the service worker
  // may now cache this build for offline play, and a newer build it finds
  // takes over at the next load.
  function offerOffline() {
    if (!('serviceWorker' in navigator)) return;
    var controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.register('sw.js').catch(function (refused) {
      console.warn(TITLE + ': no offline play here (' + refused.message + ')');
    });
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (controlled) note('A new version of the game is ready: it starts when the page is loaded again.');
    });
  }

  Promise.all([
    fetch('files.json').then(function (response) {
      if (!response.ok) throw new Error('files.json is missing (' + response.status + ')');
      return response.json();
    }),
    VelquorShare.fromAddress(),
  ]).then(function (found) {
    if (found[1].note) note(found[1].note);
    startGame(found[0].files, found[1].bytes);
  }, function (failure) {
    showError('The game could not be loaded: ' + failure.message);
  });
})();
