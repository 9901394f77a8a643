// The page around the game: the loading line and its progress bar, the
// canvas's size, the sound's start on the first key or click, errors, and
// a small read-only view of the game's state (window.velquor).
'use strict';

(function () {
  var WIDTH = 640;
  var HEIGHT = 480;
  var TITLE = 'Velquor';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var statusLine = document.getElementById('status');
  var progress = document.getElementById('progress');
  var errorLine = document.getElementById('error');
  var state = { frames: 0, firstFrameMs: null, sound: 'waiting', error: null, ended: false };

  window.velquor = Object.freeze({
    get frames() { return state.frames; },
    get firstFrameMs() { return state.firstFrameMs; },
    get sound() { return state.sound; },
    get error() { return state.error; },
    get ended() { return state.ended; },
  });

  function say(text) {
    statusLine.textContent = text;
    loading.hidden = text === '';
  }

  function showError(text) {
    state.error = text;
    errorLine.textContent = text;
    errorLine.hidden = false;
    loading.hidden = true;
    console.error(TITLE + ': ' + text);
  }

  // The largest whole multiple of 640x480 that fits beside the lines under it.
  function fitCanvas() {
    if (document.fullscreenElement) return;
    var room = Math.min(window.innerWidth / WIDTH, (window.innerHeight - 120) / HEIGHT);
    var scale = Math.max(1, Math.floor(room));
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = HEIGHT * scale + 'px';
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only after the player has pressed a key or
  // clicked; until then the title and the status line say so.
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
      say('Press a key or click to turn the sound on.');
    }
  }

  function onGesture() {
    var context = audioContext();
    if (context && context.state !== 'running') context.resume().then(checkSound, checkSound);
  }

  ['keydown', 'mousedown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  // F1 asks for full screen in the game; the browser's help must not open.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'F1') event.preventDefault();
  });
  // What the browser could not load or run (a file missing on the server).
  window.addEventListener('error', function (event) {
    showError('The game could not go on: ' + String(event.message || event.error));
  });
  fitCanvas();

  window.Module = {
    canvas: canvas,
    // index.html?verbose: the game says in the console how it draws and
    // how its sound is made.
    arguments: new URLSearchParams(window.location.search).has('verbose') ? ['--verbose'] : [],
    print: function (text) { console.log(text); },
    // The game's warnings; its fatal errors come through velquorError.
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (state.frames > 0 || state.error) return;
      var parts = /\((\d+)\/(\d+)\)/.exec(text);
      if (parts) {
        progress.value = Number(parts[1]) / Math.max(1, Number(parts[2]));
        say('Loading the game… ' + Math.round(progress.value * 100) + '%');
      } else if (text) {
        say(text.indexOf('Running') === 0 ? 'Starting…' : 'Loading the game…');
      }
    },
    onAbort: function (what) { showError('The game stopped: ' + what); },
    velquorFrame: function (frames) {
      if (state.firstFrameMs === null) {
        state.firstFrameMs = performance.now();
        progress.hidden = true;
      }
      state.frames = frames;
      checkSound();
    },
    velquorError: showError,
    velquorEnded: function () {
      state.ended = true;
      say('The game has ended. Reload the page to play again.');
    },
  };
})();
