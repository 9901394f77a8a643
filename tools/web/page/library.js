// What the game's layer calls on its page (src/platform/web/page.h); the
// page's own script (page.js) puts the hooks on Module.
mergeInto(LibraryManager.library, {
  // SDL's own JavaScript (its audio and its callbacks) calls these two
  // helpers of emscripten's, which are linked only when something asks.
  velquor_page_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  velquor_page_frame: function (frames) {
    Module['velquorFrame'](frames);
  },
  velquor_page_error: function (message) {
    Module['velquorError'](UTF8ToString(message));
  },
  velquor_page_ended: function () {
    Module['velquorEnded']();
  },
  // SDL takes the context it finds on Module.SDL2 and makes one at the
  // browser's own rate only when there is none. A browser that refuses the
  // rate leaves that to SDL, which then converts the mix.
  velquor_page_sound_rate__deps: ['$autoResumeAudioContext'],
  velquor_page_sound_rate: function (frequency) {
    var SDL2 = Module['SDL2'] = Module['SDL2'] || {};
    if (SDL2.audioContext || typeof AudioContext === 'undefined') return;
    try {
      SDL2.audioContext = new AudioContext({ sampleRate: frequency });
    } catch (refused) {
      return;
    }
    autoResumeAudioContext(SDL2.audioContext);
  },
  // The player's settings. A page in a frame that blocks storage reads and
  // keeps nothing, and plays with the defaults.
  velquor_page_kept_length: function (key) {
    try {
      var text = localStorage.getItem(UTF8ToString(key));
      return text == null ? -1 : lengthBytesUTF8(text);
    } catch (refused) {
      return -1;
    }
  },
  velquor_page_kept_text: function (key, text, size) {
    stringToUTF8(localStorage.getItem(UTF8ToString(key)), text, size);
  },
  velquor_page_keep: function (key, text) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    } catch (refused) {
    }
  },
});
