// The page side of the browser build, run before the program starts.
//
// Saved progress: the preference folder is a folder of the page's persistent storage (IndexedDB,
// through the file system's IDBFS). It is read in before main() runs, so the first scene sees
// the stored progress, and written back after every save (the program calls
// Module.persistPreferences) and whenever the page is hidden or left, so that a reload or a closed
// tab loses nothing.
//
// Sound: browsers keep audio suspended until the player touches the page; the first touch, click
// or key starts it.
Module.preferenceFolder = Module.preferenceFolder || '/prefs';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.preferenceFolder;
  var syncing = false;
  var again = false;

  function sync(load, done) {
    FS.syncfs(load, function (error) {
      if (error) {
        err('Saved progress: the browser storage could not be ' + (load ? 'read' : 'written') +
            ' (' + error + '); progress is kept only until the page closes');
      }
      done();
    });
  }

  // One write at a time; a save during a write is written by one more pass after it.
  Module.persistPreferences = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    sync(false, function () {
      syncing = false;
      if (again) {
        again = false;
        Module.persistPreferences();
      }
    });
  };

  // Whether a write to the storage is still under way (the browser test waits for it).
  Module.preferencesWriting = function () { return syncing || again; };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('preferences');
  sync(true, function () { removeRunDependency('preferences'); });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.persistPreferences();
  });
  window.addEventListener('pagehide', function () { Module.persistPreferences(); });
});

// The board as the game sees it, as JSON (app/web/BoardProbe.cpp); empty until the game runs.
Module.boardProbe = function () {
  return Module.calledRun ? UTF8ToString(Module['_emoji_puzzle_board_probe']()) : '';
};

(function () {
  function resumeAudio() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }
  // Browsers differ in which of these count as the gesture that may start audio, so all are
  // listened to until it runs.
  ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeAudio, { capture: true, passive: true });
  });
})();
