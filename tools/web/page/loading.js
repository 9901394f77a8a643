// The loading bar: it counts every byte the page needs (files.json, made
// with the build, lists them all with their sizes): the page's own files,
// velquor.js, velquor.wasm (fetched here, counted as it streams in and
// compiled while it does) and velquor.data (whose progress emscripten's
// loader reports).
'use strict';

window.VelquorLoading = (function () {
  var progress = document.getElementById('progress');
  var sizes = {};
  var received = {};
  var onChange = function () {};

  function total(table) {
    return Object.keys(sizes).reduce(function (sum, name) { return sum + (table[name] || 0); }, 0);
  }
  function update() {
    var all = total(sizes);
    progress.value = all > 0 ? Math.min(1, total(received) / all) : 0;
    onChange(Math.round(progress.value * 100));
  }

  return {
    // The sizes of the files the page needs to play, from the page's file
    // list (which also has the icons and the manifest, that it plays
    // without); what has already loaded (the page itself) is counted at once.
    start: function (files, needed, loaded, changed) {
      needed.forEach(function (name) { sizes[name] = files[name] || 0; });
      onChange = changed;
      loaded.forEach(function (name) { received[name] = sizes[name] || 0; });
      update();
    },
    received: function (name, bytes) {
      received[name] = bytes;
      update();
    },
    // Emscripten's status text, "Downloading data... (done/all)".
    dataStatus: function (text) {
      var parts = /\((\d+)\/(\d+)\)/.exec(text);
      if (parts) this.received('velquor.data', Number(parts[1]));
    },
    // Module.instantiateWasm: the module fetched with its bytes counted,
    // compiled as they arrive.
    instantiateWasm: function (imports, ready) {
      var self = this;
      fetch('velquor.wasm', { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error('velquor.wasm could not be loaded (' + response.status + ')');
        var reader = response.body.getReader();
        var count = 0;
        var counted = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (part) {
              if (part.done) {
                controller.close();
                return;
              }
              count += part.value.length;
              self.received('velquor.wasm', count);
              controller.enqueue(part.value);
            });
          },
        });
        var wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(wasm, imports);
      }).then(function (result) {
        ready(result.instance, result.module);
      }, function (failure) {
        window.Module.velquorError(String(failure.message || failure));
      });
      return {};
    },
    done: function () {
      progress.hidden = true;
    },
  };
})();
