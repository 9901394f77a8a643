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
});
