// What the browser itself costs to show a 640x480 picture that changes
// every frame, with no game behind it: the game page's canvas, style and
// hand-off (tools/web/page/picture.js: an ImageData made once over the
// program's memory, put on an opaque 2D canvas at every frame callback),
// and the picture changed by a fill, which costs next to nothing. Measured
// by tools/web/bench_play.mjs beside the game page; ?draw= picks the way:
//   idle    the canvas alone, no frame callback
//   raf     a frame callback that draws nothing
//   put     putImageData of the whole picture, as the game page does
//   band    putImageData of the bottom 440 rows alone (a top that stays)
//   bitmap  an ImageBitmap of the picture on a bitmaprenderer context
//   offscreen  putImageData on the canvas's OffscreenCanvas (its frames go
//           to the compositor without the page's own paint)
//   timer   putImageData as put, called by a 60 Hz timer, not the frame
//           callback
'use strict';

(function () {
  var WIDTH = 640;
  var HEIGHT = 480;
  var draw = new URLSearchParams(window.location.search).get('draw') || 'put';
  var canvas = document.getElementById('canvas');
  var memory = new WebAssembly.Memory({ initial: Math.ceil((WIDTH * HEIGHT * 4) / 65536) });
  var pixels = new Uint32Array(memory.buffer, 0, WIDTH * HEIGHT);
  var image = new ImageData(new Uint8ClampedArray(memory.buffer, 0, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
  var frames = 0;
  var bitmapInFlight = false;
  window.velquor = { get frames() { return frames; } };
  // Shown as large as the game page shows it (page.js, fitCanvas()): the
  // largest whole multiple that fits, scaled by the browser.
  var scale = Math.max(1, Math.floor(Math.min(window.innerWidth / WIDTH, (window.innerHeight - 120) / HEIGHT)));
  canvas.style.width = WIDTH * scale + 'px';
  canvas.style.height = HEIGHT * scale + 'px';

  // Opaque, and a new colour every frame: every pixel changes.
  function paint() {
    pixels.fill(0xff000000 | ((frames * 0x010305) & 0xffffff));
  }

  var ways = {
    raf: function () {},
    put: function (context) { context.putImageData(image, 0, 0); },
    band: function (context) { context.putImageData(image, 0, 0, 0, 40, WIDTH, HEIGHT - 40); },
    bitmap: function (context) {
      // One picture in flight at a time: a frame that finds the last one
      // still being made skips, as a slow hand-off would drop it.
      if (bitmapInFlight) return;
      bitmapInFlight = true;
      createImageBitmap(image).then(function (bitmap) {
        context.transferFromImageBitmap(bitmap);
        bitmapInFlight = false;
      });
    },
  };
  // The idle page is ready at once: the bench waits for a first frame.
  if (draw === 'idle') {
    frames = 1;
    return;
  }
  ways.offscreen = ways.timer = ways.put;
  var target = draw === 'offscreen' ? canvas.transferControlToOffscreen() : canvas;
  var context = draw === 'bitmap' ? target.getContext('bitmaprenderer') : target.getContext('2d', { alpha: false });
  var show = ways[draw];
  var start = performance.now();
  function frame() {
    ++frames;
    if (draw !== 'raf') paint();
    show(context);
    if (draw === 'timer') {
      setTimeout(frame, Math.max(0, start + (frames * 1000) / 60 - performance.now()));
    } else {
      requestAnimationFrame(frame);
    }
  }
  frame();
})();
