// The frame's picture on the page's canvas (velquor_page_picture in
// src/platform/web/page.h). The ImageData looks at the game's RGBA buffer
// in the program's memory, so nothing is copied or allocated on this side
// of the boundary either: it is made again only when that memory has grown
// (its old buffer is then gone) or the picture has moved or changed size.
// Only the rows that changed are put on the canvas, so that the browser
// redraws and composites that much of it alone; all of it after the canvas
// was resized, which clears it (full screen on or off).
mergeInto(LibraryManager.library, {
  $pagePicture: { canvas: null, context: null, image: null, unscaled: null, drawnWidth: 0, drawnHeight: 0 },
  velquor_page_picture__deps: ['$pagePicture'],
  velquor_page_picture: function (rgba, width, height, top, bottom) {
    var picture = pagePicture;
    var canvas = Module['canvas'];
    if (picture.canvas !== canvas) {
      // Opaque: the browser's compositor need not blend the canvas over
      // the page behind it.
      picture.context = canvas.getContext('2d', { alpha: false });
      picture.canvas = canvas;
      picture.drawnWidth = 0;
    }
    var image = picture.image;
    if (image === null || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba ||
        image.width !== width || image.height !== height) {
      image = picture.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
        width, height);
    }
    var whole = canvas.width !== picture.drawnWidth || canvas.height !== picture.drawnHeight;
    if (whole) {
      top = 0;
      bottom = height;
      picture.drawnWidth = canvas.width;
      picture.drawnHeight = canvas.height;
    }
    if (top >= bottom) return;
    if (canvas.width === width && canvas.height === height) {
      picture.context.putImageData(image, 0, 0, 0, top, width, bottom - top);
      return;
    }
    // Full screen: the largest whole scale that fits, centred, black around
    // it, each pixel a sharp square, as the desktop's window shows it.
    if (picture.unscaled === null) picture.unscaled = document.createElement('canvas');
    var unscaled = picture.unscaled;
    if (unscaled.width !== width || unscaled.height !== height) {
      unscaled.width = width;
      unscaled.height = height;
    }
    unscaled.getContext('2d', { alpha: false }).putImageData(image, 0, 0, 0, top, width, bottom - top);
    var scale = Math.max(1, Math.min(Math.floor(canvas.width / width), Math.floor(canvas.height / height)));
    var left = Math.trunc((canvas.width - width * scale) / 2);
    var down = Math.trunc((canvas.height - height * scale) / 2);
    var context = picture.context;
    context.imageSmoothingEnabled = false;
    if (whole) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    context.drawImage(unscaled, 0, top, width, bottom - top, left, down + top * scale, width * scale,
      (bottom - top) * scale);
  },
});
