// Games shared by link: every game played on the page is recorded (in
// the game's file system, as --record writes it), and after each game the
// page offers a link that carries the replay, deflated and in base64url,
// in the address's fragment, which no server sees. Opening such a link,
// or dropping a .vqr file on the page, shows the replay, then the title.
'use strict';

window.VelquorShare = (function () {
  var RECORDING = '/session.vqr';
  var SHOWN = '/shared.vqr';
  var FRAGMENT = '#replay=';
  var NOTE_KEY = 'velquor-note';
  // The largest recording with no frame yet, as the game writes it when play
  // begins: magic, version, seed, the rules (a flags byte and the high score
  // the game starts from, up to five bytes), frame count, checksum. A game
  // played adds thousands of frames.
  var EMPTY_RECORDING_BYTES = 25;
  var share = document.getElementById('share');
  var shareLink = document.getElementById('share-link');

  function pipe(bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer()
      .then(function (buffer) { return new Uint8Array(buffer); });
  }
  function toBase64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }
  function pageAddress() {
    return window.location.href.split('#')[0];
  }

  // A line for the page after the next load, where storage is allowed
  // (a game site's frame may refuse it: the line is then lost, not the game).
  function keepNote(text) {
    try { window.sessionStorage.setItem(NOTE_KEY, text); } catch (refused) { /* no storage here */ }
  }
  function takeNote() {
    try {
      var text = window.sessionStorage.getItem(NOTE_KEY);
      window.sessionStorage.removeItem(NOTE_KEY);
      return text;
    } catch (refused) {
      return null;
    }
  }

  // Loads the page afresh without a replay: the title, and `note` under it.
  function showTitle(note) {
    if (note) keepNote(note);
    window.location.replace(pageAddress());
  }

  // Loads the page afresh to show the replay in `bytes`.
  function showReplay(bytes) {
    return pipe(bytes, new CompressionStream('deflate-raw')).then(function (packed) {
      window.location.replace(pageAddress() + FRAGMENT + toBase64Url(packed));
      window.location.reload();
    });
  }

  var lastSize = EMPTY_RECORDING_BYTES;
  // After a game: the recording has grown; the link is made anew from it.
  function offerLink(FS) {
    var size;
    try { size = FS.stat(RECORDING).size; } catch (missing) { return; }
    if (size <= lastSize) return;
    lastSize = size;
    pipe(FS.readFile(RECORDING), new CompressionStream('deflate-raw')).then(function (packed) {
      shareLink.href = pageAddress() + FRAGMENT + toBase64Url(packed);
      share.hidden = false;
    });
  }

  document.getElementById('share-copy').addEventListener('click', function () {
    if (navigator.clipboard) navigator.clipboard.writeText(shareLink.href).catch(function () {});
  });

  function dropped(event, say) {
    event.preventDefault();
    var file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    if (!/\.vqr$/i.test(file.name)) {
      say(file.name + ' is not a replay: Velquor shows .vqr files.');
      return;
    }
    file.arrayBuffer().then(function (buffer) { return showReplay(new Uint8Array(buffer)); });
  }

  return {
    RECORDING: RECORDING,
    SHOWN: SHOWN,
    // The replay the address carries: bytes, none (null), or refused with a line.
    fromAddress: function () {
      var hash = window.location.hash;
      if (hash.indexOf(FRAGMENT) !== 0) return Promise.resolve({ bytes: null, note: takeNote() });
      return Promise.resolve().then(function () {
        return pipe(fromBase64Url(hash.slice(FRAGMENT.length)), new DecompressionStream('deflate-raw'));
      }).then(function (bytes) {
        return { bytes: bytes, note: null };
      }, function () {
        return { bytes: null, note: 'This link\'s replay is damaged or not Velquor\'s: here is the title instead.' };
      });
    },
    // Drops anywhere on the page; `say` shows a line on the page.
    takeDrops: function (say) {
      window.addEventListener('dragover', function (event) { event.preventDefault(); });
      window.addEventListener('drop', function (event) { dropped(event, say); });
    },
    watchRecording: function (FS) {
      setInterval(function () { offerLink(FS); }, 1000);
    },
    showTitle: showTitle,
  };
})();
