// The page's keys as a game site's frame needs them: the game takes focus
// on the first click or tap, and the keys it plays with never scroll or
// act on the page around it (the host page, when the game is in a frame).
'use strict';

(function () {
  // KeyboardEvent.code of every key the game reads, and F1 (full screen
  // in the game; the browser's help must not open).
  var GAME_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'Enter',
    'NumpadEnter', 'KeyZ', 'KeyX', 'KeyC', 'KeyV', 'KeyP', 'F1']);
  var canvas = document.getElementById('canvas');

  function keepKey(event) {
    if (GAME_KEYS.has(event.code) && !event.ctrlKey && !event.metaKey && !event.altKey) event.preventDefault();
  }
  window.addEventListener('keydown', keepKey, true);
  window.addEventListener('keyup', keepKey, true);

  // In a frame the keys reach the game only once its document has focus.
  function takeFocus() {
    window.focus();
    canvas.focus({ preventScroll: true });
  }
  window.addEventListener('pointerdown', takeFocus, true);
})();
