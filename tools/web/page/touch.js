// Touch controls, shown only on a device with a touch screen: a pad to
// hold or drag left and right, a fire and start button and a pause
// button, beside the picture, never over it. Every finger counts on its
// own, so that moving and firing go together. The game sees them as the
// keys they stand for (the arrows, Z and P), as if typed.
'use strict';

(function () {
  var KEYS = {
    left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
    right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    fire: { key: 'z', code: 'KeyZ', keyCode: 90 },
    pause: { key: 'p', code: 'KeyP', keyCode: 80 },
  };
  // The game reads the keys once a frame: a press shorter than a few
  // frames could fall between two reads.
  var SHORTEST_PRESS_MS = 70;

  var hasTouch = navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  if (!hasTouch) return;
  document.body.classList.add('has-touch');

  var held = {};
  function send(name, down) {
    var key = KEYS[name];
    window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup', {
      key: key.key, code: key.code, keyCode: key.keyCode, which: key.keyCode, bubbles: true, cancelable: true,
    }));
  }
  function press(name) {
    if (held[name]) {
      clearTimeout(held[name].release);
      held[name].release = null;
      return;
    }
    held[name] = { since: performance.now(), release: null };
    send(name, true);
  }
  function release(name) {
    var state = held[name];
    if (!state || state.release) return;
    var wait = Math.max(0, state.since + SHORTEST_PRESS_MS - performance.now());
    state.release = setTimeout(function () {
      delete held[name];
      send(name, false);
    }, wait);
  }

  // The move pad: each finger on it holds the arrow of the half it is
  // over, and moving it across changes the arrow.
  var pad = document.getElementById('touch-move');
  var fingers = new Map();
  function padSide(event) {
    var box = pad.getBoundingClientRect();
    return event.clientX < box.left + box.width / 2 ? 'left' : 'right';
  }
  function holdPadKeys() {
    ['left', 'right'].forEach(function (side) {
      var wanted = false;
      fingers.forEach(function (at) { wanted = wanted || at === side; });
      if (wanted) press(side); else release(side);
    });
  }
  pad.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    pad.setPointerCapture(event.pointerId);
    fingers.set(event.pointerId, padSide(event));
    holdPadKeys();
  });
  pad.addEventListener('pointermove', function (event) {
    if (!fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, padSide(event));
    holdPadKeys();
  });
  ['pointerup', 'pointercancel'].forEach(function (type) {
    pad.addEventListener(type, function (event) {
      fingers.delete(event.pointerId);
      holdPadKeys();
    });
  });

  // A button holds its key while any finger is on it.
  function holdButton(id, name) {
    var button = document.getElementById(id);
    var on = new Set();
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      on.add(event.pointerId);
      press(name);
    });
    ['pointerup', 'pointercancel'].forEach(function (type) {
      button.addEventListener(type, function (event) {
        on.delete(event.pointerId);
        if (on.size === 0) release(name);
      });
    });
  }
  holdButton('touch-fire', 'fire');
  holdButton('touch-pause', 'pause');
  // No long-press menu or text selection on the controls.
  document.querySelectorAll('.touch').forEach(function (control) {
    control.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  });
})();
